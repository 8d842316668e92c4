#include "assets/patch/PolicyUtil.h"

#include "assets/AssetConfigReader.h"
#include "assets/patch/VersionUtil.h"
#include "core/DebugUtils.h"
#include "core/DefineSymbols.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Settings.h"
#include "platform/engine/io/HostResolver.h"

namespace KDV::Asset {
namespace {
using platform::engine::Engine;
using platform::engine::EngineLog;
using platform::engine::Settings;

struct State {
    PolicyUtil::Sources sources;
    std::optional<PolicyData> data;
    std::map<PolicyUrlType, std::string> urls;
    bool urlsLoaded = false;
};
// Built on first call, so registration during start-up does not depend on the order of static
// initialisation.
State& S() {
    static State s;
    return s;
}

// Only kinds listed here are loaded from the settings; a new enum value needs an entry.
constexpr PolicyUrlType AllKinds[] = {PolicyUrlType::Comp_Wifi, PolicyUrlType::Sand_GN, PolicyUrlType::Sand_HW,
                                      PolicyUrlType::Prod_GN, PolicyUrlType::Prod_HW};

// Callers append "/strategy" or "/log", so a slash kept here would be doubled.
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// Without a registered resolver: the first IPv4 address, else the first of any family.
std::string ResolveDirect(const std::string& host, const std::string& fallback) {
    try {
        auto addresses = platform::engine::HostResolver::Resolve(host);
        for (const auto& a : addresses)
            if (platform::engine::HostResolver::IsIPv4Address(a)) return a;
        return addresses.front();
    } catch (const std::exception&) {
        // A failed lookup is not reported; Init then uses the answer's gateway_ipv4 as the host.
        return fallback;
    }
}

PolicyUtil::Sources DefaultSources() {
    PolicyUtil::Sources s;
    s.account = [] { return std::string(); };
    s.is58Test = [] { return DefineSymbols::Is58Test(); };
    s.resolveGateway = &ResolveDirect;
    return s;
}

// Without a configuration asset (a bare set-up) the kind is that of an overseas test build.
PolicyUrlType ConfiguredKind() {
    auto config = AssetConfigReader::Find();
    // The number is not range checked. An unlisted one finds no address, and both IsGN and IsHW
    // are false for it.
    return config ? static_cast<PolicyUrlType>(config->policyUrlType) : PolicyUrlType::Sand_HW;
}

std::string DeviceName() { return Engine::HasCurrent() ? DebugUtils::DeviceName() : std::string(); }

void SetForceUpdateAsset(bool value) {
    if (Engine::HasCurrent()) DebugUtils::SetForceUpdateAsset(value);
}

std::string DeviceOS() {
    if (!Engine::HasCurrent()) return "PC";
    switch (Engine::Current().application().platform) {
        case platform::engine::RuntimePlatform::Android: return "ANDROID";
        case platform::engine::RuntimePlatform::IPhonePlayer: return "IOS";
        default: return "PC";
    }
}

std::string ApplicationField(std::string platform::engine::ApplicationState::*field) {
    return Engine::HasCurrent() ? Engine::Current().application().*field : std::string();
}

std::string IntranetResourceUrl(const char* hostKey, const char* path) {
    return "http://" + Settings::GetOr(hostKey, "127.0.0.1") + ":8090" + path;
}
}  // namespace

PolicyUtil::Sources& PolicyUtil::sources() {
    auto& s = S().sources;
    // An empty resolver marks the whole set as unfilled, so clearing resolveGateway also drops a
    // registered account source on the next call.
    if (!s.resolveGateway) s = DefaultSources();
    return s;
}

void PolicyUtil::ResetSources() { S().sources = DefaultSources(); }

std::optional<PolicyData>& PolicyUtil::policyData() { return S().data; }

std::map<PolicyUrlType, std::string>& PolicyUtil::policyUrls() {
    auto& s = S();
    // A flag is tested, not emptiness, so an empty table assigned on purpose is not refilled. The
    // key uses the enum's number: Prod_HW reads KDV_POLICY_URL_101. A missing setting leaves an
    // empty address.
    if (!s.urlsLoaded) {
        s.urlsLoaded = true;
        for (auto kind : AllKinds) {
            const auto key = "KDV_POLICY_URL_" + std::to_string(static_cast<int>(kind));
            s.urls[kind] = WithoutTrailingSlash(Settings::GetOr(key, ""));
        }
    }
    return s.urls;
}

void PolicyUtil::ReloadPolicyUrls() {
    S().urls.clear();
    S().urlsLoaded = false;
}

std::string PolicyUtil::GetPolicyUrl() { return GetPolicyUrl(ConfiguredKind()); }

std::string PolicyUtil::GetPolicyUrl(PolicyUrlType type) {
    auto& urls = policyUrls();
    auto it = urls.find(type);
    return it != urls.end() ? it->second : std::string();
}

std::string PolicyUtil::EscapeQueryValue(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned, or values from 0x80 up could give a negative index into hex. Byte
    // 0xC3 has high half 12 and low half 3 and becomes %C3; a space becomes %20.
    for (unsigned char c : value) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string PolicyUtil::GetPolicyUrl_Full() {
    auto& s = sources();
    const std::string deviceName = s.is58Test() ? Settings::GetOr("KDV_TEST_DEVICE_NAME", "") : DeviceName();
    // Every value is escaped so a device name or account cannot change the query.
    return GetPolicyUrl() + "/strategy?version=" + EscapeQueryValue(VersionUtil::GetLocalVersion()) +
           "&appVersion=" + EscapeQueryValue(ApplicationField(&platform::engine::ApplicationState::version)) +
           "&deviceOS=" + EscapeQueryValue(DeviceOS()) + "&deviceName=" + EscapeQueryValue(deviceName) +
           "&appPackageName=" + EscapeQueryValue(ApplicationField(&platform::engine::ApplicationState::identifier)) +
           "&account=" + EscapeQueryValue(s.account());
}

std::string PolicyUtil::GetEventTrackingUrl_Full() { return GetPolicyUrl() + "/log"; }

void PolicyUtil::Init(const std::optional<PolicyData>& data) {
    if (!data) {
        EngineLog::Error("初始化PolicyData失败");
        return;
    }
    auto& s = sources();
    // The answer is stored first and then edited in place through d, so the caller's record stays
    // as it was.
    policyData() = data;
    PolicyData& d = *policyData();
    if (!platform::engine::HostResolver::IsIPAddress(d.gateway_host))
        d.gateway_host = s.resolveGateway(d.gateway_host, d.gateway_ipv4);
    // This runs after resolution, so an empty gateway_ipv4 receives the resolved address and not
    // the host name.
    if (d.gateway_ipv4.empty()) d.gateway_ipv4 = d.gateway_host;
    // These overrides come after the copy because they must win over what the answer said.
    if (s.is58Test()) {
        d.super_login = true;
        d.app_update_policy = 1;
    }
    if (d.app_store_examine) SetForceUpdateAsset(true);
}

// Only builds the record; nothing is stored until it is passed to Init. The region comes from the
// compile-time symbol, not from the configured kind that IsGN and IsHW use, and outside CN
// app_update_policy keeps its default 0.
PolicyData PolicyUtil::CreatePolicyData_IntranetMode() {
    PolicyData d;
    d.isSdkLogin = false;
    d.gateway_host = Settings::GetOr("KDV_INTRANET_GATEWAY_IP", "127.0.0.1");
    d.gateway_ipv4 = d.gateway_host;
    d.gateway_port = "9929";
    if (DefineSymbols::IsCN()) {
        d.resource_url = IntranetResourceUrl("KDV_INTRANET_RES_HOST_GN", "/sand-gn/");
        d.app_update_policy = 1;
    } else {
        d.resource_url = IntranetResourceUrl("KDV_INTRANET_RES_HOST_HW", "/sand-hw/");
    }
    d.app_update_res_version = "10.00.00";
    return d;
}

bool PolicyUtil::IsGN() {
    const auto t = ConfiguredKind();
    return t == PolicyUrlType::Comp_Wifi || t == PolicyUrlType::Sand_GN || t == PolicyUrlType::Prod_GN;
}

bool PolicyUtil::IsHW() {
    const auto t = ConfiguredKind();
    return t == PolicyUrlType::Sand_HW || t == PolicyUrlType::Prod_HW;
}

}  // namespace KDV::Asset
