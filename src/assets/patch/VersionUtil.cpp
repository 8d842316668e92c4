/*
 * Answers version, update-policy, bundle-address and language-code questions by combining the
 * engine's application version, the saved preferences, the policy answer and the configuration
 * asset. Versions are ranked by Compare on top of ParseVersion, so by number and not by text.
 * Saved versions live in LocalSaveManager once its preferences exist and in the memory map of
 * State until then. Policy questions read PolicyUtil::policyData() afresh on each call and fall
 * back to a fixed value, a local version or an empty optional while no policy is stored.
 */
#include "assets/patch/VersionUtil.h"

#include <map>

#include "assets/AssetConfigReader.h"
#include "assets/patch/PolicyUtil.h"
#include "core/Debuger.h"
#include "core/DefineSymbols.h"
#include "core/language/LoginLanguageManager.h"
#include "core/prefs/LocalSaveManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"

namespace KDV::Asset {
namespace {
using platform::engine::Engine;
using platform::engine::EngineLog;

struct State {
    VersionUtil::Sources sources;
    std::map<std::string, std::string> saved;  // default store only
};
// Built on first use, so it is ready even if a static initialiser elsewhere asks for a version.
State& S() {
    static State s;
    return s;
}

// The saved preference behind a version key; none before LocalSaveManager.Init made them.
PrefsSave_String* SavedPref(const std::string& key) {
    if (!LocalSaveManager::HasInstance()) return nullptr;
    auto& saved = LocalSaveManager::Instance();
    PrefsSave_String* pref = nullptr;
    // Only these two keys have a preference; another key yields null, and its value then stays in
    // the memory map.
    if (key == VersionUtil::VersionKey) pref = &saved.common_Version;
    if (key == VersionUtil::CleanSandboxVersionKey) pref = &saved.common_CleanSandboxVersion;
    return pref && !pref->key.empty() ? pref : nullptr;
}

// The saved preference when LocalSaveManager.Init has made it, else a value kept in memory.
std::string GetSaved(const std::string& key, const std::string& fallback) {
    // The fallback matters on the memory path alone: an existing preference answers with its own
    // value, and the map is no longer read.
    if (auto* pref = SavedPref(key)) return pref->GetValue();
    auto it = S().saved.find(key);
    return it != S().saved.end() ? it->second : fallback;
}

void SetSaved(const std::string& key, const std::string& value) {
    if (auto* pref = SavedPref(key)) pref->SetValue(value);
    else S().saved[key] = value;
}

// Without a configuration asset the build counts as an overseas one with a small patch.
bool IsLargePatch() {
    auto config = AssetConfigReader::Find();
    return config && config->patchType == 0;
}

// The pointer to member picks the text to read, so one null check serves both gpResourcesFolder
// and localization.
std::string ConfiguredText(std::string AssetConfigScriptableObject::*field) {
    auto config = AssetConfigReader::Find();
    return config ? (*config).*field : std::string();
}

std::string LoginLanguageCode() {
    if (!LoginLanguageManager::HasInstance()) return std::string();
    const auto& language = LoginLanguageManager::Instance().currentLanguageData;
    return language ? language->localization : std::string();
}

VersionUtil::Sources DefaultSources() {
    VersionUtil::Sources s;
    s.skipHotUpdate = [] { return DefineSymbols::SkipHotUpdate(); };
    return s;
}

// Empty while no engine is current; Compare then ranks it below a valid saved version.
std::string AppVersion() { return Engine::HasCurrent() ? Engine::Current().application().version : std::string(); }
bool IsIOS() {
    return Engine::HasCurrent() &&
           Engine::Current().application().platform == platform::engine::RuntimePlatform::IPhonePlayer;
}

// PathUtil.PathCombine: one slash between the parts; empty parts are skipped.
std::string PathCombine(std::string left, std::string right) {
    while (!left.empty() && left.back() == '/') left.pop_back();
    // Slashes at the joint are stripped from both sides before one is put back: "res/" and "/pack"
    // give "res/pack".
    size_t start = 0;
    while (start < right.size() && right[start] == '/') ++start;
    right = right.substr(start);
    if (left.empty()) return right;
    if (right.empty()) return left;
    return left + "/" + right;
}

// An empty folder drops out of the nested joins: base "res/" with folder "pack" gives
// "res/pack/Bundles", without a folder "res/Bundles".
std::optional<std::string> BundlesUrlFrom(const std::string& base) {
    auto url =
        PathCombine(PathCombine(base, ConfiguredText(&AssetConfigScriptableObject::gpResourcesFolder)), "Bundles");
    Debuger::Log("BundlesUrl:" + url);
    return url;
}
}  // namespace

VersionUtil::Sources& VersionUtil::sources() {
    auto& s = S().sources;
    // An empty std::function throws when called, so it is refilled here and GetAppUpdatePolicy can
    // call it unchecked.
    if (!s.skipHotUpdate) s = DefaultSources();
    return s;
}

void VersionUtil::ResetSources() {
    S().sources = DefaultSources();
    // Clears the memory store alone; values held by LocalSaveManager stay.
    S().saved.clear();
}

std::optional<std::vector<uint64_t>> VersionUtil::ParseVersion(const std::string& text) {
    std::vector<uint64_t> parts;
    uint64_t current = 0;
    bool hasDigit = false;
    for (char c : text) {
        if (c == '.') {
            // A dot needs a digit before it, which rejects ".1" and "1..2"; the check after the
            // loop rejects "1.2." and empty text.
            if (!hasDigit) return std::nullopt;
            parts.push_back(current);
            current = 0;
            hasDigit = false;
        } else if (c >= '0' && c <= '9') {
            // Keeps current * 10 + 9 within uint64_t, so an overlong number is rejected instead of
            // wrapping round to a small one.
            if (current > (UINT64_MAX - 9) / 10) return std::nullopt;
            // Leading zeros vanish: "1.02" and "1.2" both become {1, 2}.
            current = current * 10 + static_cast<uint64_t>(c - '0');
            hasDigit = true;
        } else {
            return std::nullopt;
        }
    }
    if (!hasDigit) return std::nullopt;
    parts.push_back(current);
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

int VersionUtil::Compare(const std::string& a, const std::string& b) {
    const auto va = ParseVersion(a);
    const auto vb = ParseVersion(b);
    // With an invalid side, the difference of the two flags is the order: valid against invalid is
    // 1 - 0 = 1, the reverse is -1, two invalid texts give 0.
    if (!va || !vb) return static_cast<int>(va.has_value()) - static_cast<int>(vb.has_value());
    // A missing number ranks below a present one: plain lexicographic order.
    if (*va < *vb) return -1;
    if (*vb < *va) return 1;
    return 0;
}

std::string VersionUtil::GetCacheVersion() { return GetSaved(VersionKey, DefaultVersion); }

std::string VersionUtil::GetLocalVersion() {
    const auto saved = GetCacheVersion();
    const auto app = AppVersion();
    // The higher one wins: app 1.2.0 beats a saved 1.1.5, while a saved 1.2.3 stays ahead of app
    // 1.2.0.
    return Compare(app, saved) > 0 ? app : saved;
}

void VersionUtil::GetTwoVersion(std::string& lastVersion, std::string& currentVersion) {
    const auto app = AppVersion();
    auto saved = GetCacheVersion();
    // The default text stands for nothing saved yet, so the application version replaces it and
    // both outputs come out equal.
    if (saved == DefaultVersion) saved = app;
    lastVersion = app;
    currentVersion = Compare(app, saved) >= 0 ? app : saved;
}

bool VersionUtil::CompareVersion(const std::string& localVersionStr, const std::string& targetVersionStr) {
    return Compare(targetVersionStr, localVersionStr) > 0;
}

bool VersionUtil::CanCleanSandbox() {
    if (!IsLargePatch()) return false;
    // The marker written by SetCleanSandbox prevents a second wipe. With app 1.2.0 and cache 1.1.5
    // the local version is 1.2.0: a marker of 1.00.00 goes on to the next test, a marker of 1.2.0
    // ends here.
    if (Compare(GetSaved(CleanSandboxVersionKey, DefaultVersion), GetLocalVersion()) == 0) return false;
    return Compare(AppVersion(), GetCacheVersion()) > 0;
}

void VersionUtil::SetCleanSandbox() { SetSaved(CleanSandboxVersionKey, GetLocalVersion()); }

std::optional<std::string> VersionUtil::GetBundlesUrl() {
    const auto& data = PolicyUtil::policyData();
    if (!data || data->resource_url.empty()) {
        Debuger::LogError("获取资源服务器资源地址失败");
        return std::nullopt;
    }
    return BundlesUrlFrom(data->resource_url);
}

std::optional<std::string> VersionUtil::GetBundlesUrlFallback() {
    const auto& data = PolicyUtil::policyData();
    // Without a second address the main one is used, and GetBundlesUrl logs the error if that is
    // missing too.
    if (!data || data->resource_url2.empty()) return GetBundlesUrl();
    return BundlesUrlFrom(data->resource_url2);
}

int VersionUtil::GetAppUpdatePolicy() {
    // The build flag wins over the policy answer, even when none has arrived. Otherwise absent
    // data counts as NeedUpdateApp.
    if (sources().skipHotUpdate()) return static_cast<int>(UpdateVersionType::NoUpdate);
    const auto& data = PolicyUtil::policyData();
    return data ? data->app_update_policy : static_cast<int>(UpdateVersionType::NeedUpdateApp);
}

std::optional<std::string> VersionUtil::GetAppUpdateUrl() {
    const auto& data = PolicyUtil::policyData();
    if (!data) return std::nullopt;
    return data->app_update_url;
}

std::string VersionUtil::GetAppUpdateVersion() {
    const auto& data = PolicyUtil::policyData();
    if (!data || data->app_update_app_version.empty()) {
        EngineLog::Error("获取到APP更新版本为空");
        return AppVersion();
    }
    return data->app_update_app_version;
}

std::string VersionUtil::GetResUpdateVersion() {
    const auto& data = PolicyUtil::policyData();
    if (!data || data->app_update_res_version.empty()) {
        EngineLog::Error("获取到RES更新版本为空");
        // The local version as fallback makes a missing offer compare as equal, so it never looks
        // like newer resources.
        return GetLocalVersion();
    }
    return data->app_update_res_version;
}

std::string VersionUtil::GetLocalization_Static() {
    if (DefineSymbols::IsCN()) return "cn";
    // On iOS the login language decides and the configuration asset is not consulted; both routes
    // end in "en" when their text is empty.
    if (IsIOS()) return GetLocalization_Dynamic();
    const auto configured = ConfiguredText(&AssetConfigScriptableObject::localization);
    return configured.empty() ? "en" : configured;
}

std::string VersionUtil::GetLocalization_Dynamic() {
    const auto code = LoginLanguageCode();
    return code.empty() ? "en" : code;
}

}  // namespace KDV::Asset
