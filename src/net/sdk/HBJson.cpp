/*
 * Converts between bridge values and JSON for the record templates of HBJson. Parser failures are
 * rethrown as HBJsonError, the type ReadValue also throws for a member of the wrong kind, so a
 * caller can handle both alike.
 */
#include "net/sdk/HBJson.h"

#include <array>
#include <cctype>
#include "platform/engine/io/BoundedJson.h"

namespace hbsdk {
namespace {

bool SameIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

}  // namespace

std::string HBJson::Dump(const Json& json) {
    // A broken UTF-8 sequence in a text must not stop the call or the log line.
    return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

HBJson::Json HBJson::Parse(const std::string& text) {
    try {
        return platform::engine::BoundedJson::Parse(text);
    } catch (const platform::engine::JsonTextError& e) {
        throw HBJsonError(e.what());
    }
}

// Goes through the shortest text because widening 1.1f directly to double would be written as
// 1.100000023841858; parsing "1.1" gives the double that prints as 1.1.
HBJson::Json HBJson::ValueOf(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const std::string shortest(buffer.data(), result.ptr);
    return std::stod(shortest);
}

// A repeated key keeps its first position but takes the last value.
HBJson::Json HBJson::ValueOf(const TextMap& map) {
    Json out = Json::object();
    for (const auto& [key, value] : map) out[key] = ValueOf(value);
    return out;
}

const HBJson::Json* HBJson::FindMember(const Json& json, const char* name) {
    if (auto exact = json.find(name); exact != json.end()) return &*exact;
    // Reached only without an exact match; the first name in document order that differs just by
    // case wins.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (SameIgnoringCase(it.key(), name)) return &*it;
    return nullptr;
}

void HBJson::ReadValue(const Json& value, const char* name, Text& out) {
    if (value.is_null()) {
        out.reset();
    } else if (value.is_string()) {
        out = value.get<std::string>();
    } else if (value.is_primitive()) {
        out = Dump(value);  // a number or a bool given for a text
    } else {
        throw HBJsonError(std::string("member ") + name + " is not a text");
    }
}

}  // namespace hbsdk
