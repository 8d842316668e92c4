#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "assets/patch/PolicyData.h"
#include "assets/patch/PolicyUrlType.h"

namespace KDV::Asset {

// The strategy server table, the query address and the stored strategy answer.
class PolicyUtil {
public:
    // What the strategy side learns from the libraries above it, which register these: the
    // platform manager the login account, the network utilities their gateway resolver. The
    // build flag is fixed at compile time; the defaults stand for a fresh start without login.
    struct Sources {
        std::function<std::string()> account;  // login data's userId, empty without
        std::function<bool()> is58Test;        // DefineSymbols.Is58Test
        // (host, fallback) -> address
        std::function<std::string(const std::string&, const std::string&)> resolveGateway;
    };
    static Sources& sources();
    static void ResetSources();

    static std::string GetPolicyUrl();
    static std::string GetPolicyUrl(PolicyUrlType type);
    static std::string GetPolicyUrl_Full();
    static std::string GetEventTrackingUrl_Full();
    static void Init(const std::optional<PolicyData>& data);
    static PolicyData CreatePolicyData_IntranetMode();
    static bool IsGN();
    static bool IsHW();

    static std::optional<PolicyData>& policyData();
    static void SetpolicyData(std::optional<PolicyData> data) { policyData() = std::move(data); }
    // Filled from the build settings KDV_POLICY_URL_<kind> on first use.
    static std::map<PolicyUrlType, std::string>& policyUrls();
    static void SetpolicyUrls(std::map<PolicyUrlType, std::string> urls) { policyUrls() = std::move(urls); }
    // Test hook: forget the table so it is read again from the settings.
    static void ReloadPolicyUrls();

    // RFC 3986 percent-encoding of one query value.
    static std::string EscapeQueryValue(const std::string& value);
};

}  // namespace KDV::Asset
