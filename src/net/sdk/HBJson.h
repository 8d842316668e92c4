#pragma once
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace hbsdk {

// A text of the bridge: none is written as JSON null.
using Text = std::optional<std::string>;
// A text-to-text map in insertion order (a value may be none).
using TextMap = std::vector<std::pair<std::string, Text>>;

// One record member: its JSON name and where it lives.
template <class C, class V>
struct HBMember {
    const char* name;
    V C::*ptr;
};
template <class C, class V>
constexpr HBMember<C, V> Member(const char* name, V C::*ptr) {
    return {name, ptr};
}

// A record lists its members, in JSON order, as `static constexpr auto Members()`.
template <class R>
concept HBRecord = requires {
    std::tuple_size<decltype(R::Members())>::value;
};

class HBJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The JSON form of the bridge records: written indented (LF, two blanks a level, one blank
// after each colon); read by member name, exactly or else ignoring case, missing members
// keeping their initial values.
class HBJson {
public:
    using Json = nlohmann::ordered_json;

    static std::string Dump(const Json& json);
    static Json Parse(const std::string& text);

    template <HBRecord R>
    static Json ToValue(const R& record) {
        Json out = Json::object();
        std::apply([&](const auto&... m) { (out.emplace(m.name, ValueOf(record.*(m.ptr))), ...); }, R::Members());
        return out;
    }
    template <HBRecord R>
    static std::string ToJson(const R& record) {
        return Dump(ToValue(record));
    }
    // A missing record is the text null.
    template <HBRecord R>
    static std::string ToJson(const R* record) {
        return record ? ToJson(*record) : Dump(Json());
    }

    // Reads a JSON object into a new record. Throws HBJsonError for text that is no object or
    // a member of the wrong kind.
    template <HBRecord R>
    static R FromJson(const std::string& text) {
        return FromValue<R>(Parse(text));
    }
    // As FromJson, but no text, an empty text and the JSON null give no record.
    template <HBRecord R>
    static std::optional<R> FromJsonOrNone(const Text& text) {
        if (!text || text->empty()) return std::nullopt;
        const Json json = Parse(*text);
        if (json.is_null()) return std::nullopt;
        return FromValue<R>(json);
    }
    template <HBRecord R>
    static R FromValue(const Json& json) {
        if (!json.is_object()) throw HBJsonError("JSON is not an object: " + Dump(json));
        R record;
        std::apply([&](const auto&... m) { (ReadMember(json, m.name, record.*(m.ptr)), ...); }, R::Members());
        return record;
    }

    static Json ValueOf(const Text& text) { return text ? Json(*text) : Json(); }
    static Json ValueOf(bool value) { return value; }
    static Json ValueOf(int value) { return value; }
    static Json ValueOf(int64_t value) { return value; }
    // The float's shortest decimal form, so 1.1 is written 1.1.
    static Json ValueOf(float value);
    static Json ValueOf(const Json& value) { return value; }
    static Json ValueOf(const TextMap& map);
    static Json ValueOf(const std::optional<TextMap>& map) { return map ? ValueOf(*map) : Json(); }
    static Json ValueOf(const std::optional<std::vector<std::string>>& list) { return list ? Json(*list) : Json(); }
    template <class E>
    requires std::is_enum_v<E>
    static Json ValueOf(E value) { return static_cast<std::underlying_type_t<E>>(value); }
    template <HBRecord R>
    static Json ValueOf(const std::shared_ptr<R>& record) {
        return record ? ToValue(*record) : Json();
    }

private:
    static const Json* FindMember(const Json& json, const char* name);
    static void ReadValue(const Json& value, const char* name, Text& out);

    template <class V>
    static void ReadMember(const Json& json, const char* name, V& out) {
        if (const Json* value = FindMember(json, name)) ReadValue(*value, name, out);
    }
};

}  // namespace hbsdk
