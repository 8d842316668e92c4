/*
 * Converts a strategy answer between JSON text and PolicyData. Both directions walk the one field
 * list in ForEachField: FromJson passes a callback that looks each key up and reads it through the
 * Read overload for the field's type, and ToJson passes one that writes each field out. An answer
 * is accepted whole or not at all, so callers never see a half-filled record.
 */
#include "assets/patch/PolicyData.h"

#include <nlohmann/json.hpp>
#include "platform/engine/io/BoundedJson.h"

namespace KDV::Asset {
namespace {
using nlohmann::json;

// A field added to PolicyData must be listed here too, or it is neither read nor written.
template <class Fn>
void ForEachField(PolicyData& d, Fn&& fn) {
    fn("isSdkLogin", d.isSdkLogin);
    fn("country_code", d.country_code);
    fn("country_name", d.country_name);
    fn("currency_code", d.currency_code);
    fn("currency_name", d.currency_name);
    fn("currency_symbol", d.currency_symbol);
    fn("resource_url", d.resource_url);
    fn("resource_url2", d.resource_url2);
    fn("gateway_host", d.gateway_host);
    fn("gateway_port", d.gateway_port);
    fn("gateway_ipv4", d.gateway_ipv4);
    fn("app_store_examine", d.app_store_examine);
    fn("app_update_policy", d.app_update_policy);
    fn("app_update_url", d.app_update_url);
    fn("app_update_app_version", d.app_update_app_version);
    fn("app_update_res_version", d.app_update_res_version);
    fn("super_login", d.super_login);
}

bool Read(const json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
// Fractional numbers are refused, even 3.0. The value is taken as 64 bits first so that 2147483648
// fails the range test instead of wrapping to a negative int.
bool Read(const json& v, int& out) {
    if (!v.is_number_integer()) return false;
    const auto n = v.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return false;
    out = static_cast<int>(n);
    return true;
}
// Null counts as an empty string here, while the bool and int overloads refuse it.
bool Read(const json& v, std::string& out) {
    if (v.is_null()) {
        out.clear();
        return true;
    }
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}
}  // namespace

std::optional<PolicyData> PolicyData::FromJson(const std::string& text, std::string* error) {
    std::string unreadable;
    const json parsed = platform::engine::BoundedJson::TryParse(text, &unreadable);
    if (!parsed.is_object()) {
        if (error) *error = unreadable.empty() ? "strategy answer is not a JSON object" : unreadable;
        return std::nullopt;
    }
    PolicyData data;
    std::string bad;
    ForEachField(data, [&](const char* name, auto& field) {
        auto it = parsed.find(name);
        // Once one field is bad the rest are skipped, so the error names the first one in list
        // order.
        if (it == parsed.end() || !bad.empty()) return;
        if (!Read(*it, field)) bad = name;
    });
    if (!bad.empty()) {
        if (error) *error = "strategy answer field " + bad + " has the wrong type";
        return std::nullopt;
    }
    return data;
}

std::string PolicyData::ToJson() const {
    json out = json::object();
    // ForEachField needs a mutable record, hence the copy in this const method.
    PolicyData copy = *this;
    ForEachField(copy, [&](const char* name, auto& field) { out[name] = field; });
    return out.dump();
}

}  // namespace KDV::Asset
