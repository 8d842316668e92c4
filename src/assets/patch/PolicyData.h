#pragma once
#include <optional>
#include <string>

namespace KDV::Asset {

// One strategy answer; every key of the answer's JSON object is a field name.
class PolicyData {
public:
    bool isSdkLogin = true;
    std::string country_code;
    std::string country_name;
    std::string currency_code;
    std::string currency_name;
    std::string currency_symbol;
    std::string resource_url;
    std::string resource_url2;
    std::string gateway_host;
    std::string gateway_port;
    std::string gateway_ipv4;
    bool app_store_examine = false;
    int app_update_policy = 0;
    std::string app_update_url;
    std::string app_update_app_version;
    std::string app_update_res_version;
    bool super_login = false;

    // Reads an answer: missing keys keep their defaults, unknown keys are ignored. An answer
    // that is not a JSON object, or a known key of the wrong type, gives none and the reason.
    static std::optional<PolicyData> FromJson(const std::string& text, std::string* error = nullptr);
    std::string ToJson() const;
};

}  // namespace KDV::Asset
