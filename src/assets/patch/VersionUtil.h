#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/patch/UpdateVersionType.h"

namespace KDV::Asset {

// Every version question of the start-up: local, cached and offered versions, the sandbox
// wipe rule, the update policy, bundle addresses and localisation codes. No state of its own.
class VersionUtil {
public:
    // What the versions are read from. Start-up (and tests) set these; the defaults keep the
    // saved values in memory and stand for an overseas build with a small patch.
    struct Sources {
        std::function<std::string(const std::string& key, const std::string& fallback)> getSaved;
        std::function<void(const std::string& key, const std::string& value)> setSaved;
        std::function<bool()> isLargePatch;                // PatchManager.IsLargePatch
        std::function<std::string()> gpResourcesFolder;    // configuration asset
        std::function<std::string()> localization;         // configuration asset
        std::function<std::string()> loginLanguageCode;    // pre-login language's code
        std::function<bool()> isCN;                        // DefineSymbols.IsCN
        std::function<bool()> skipHotUpdate;               // DefineSymbols.SkipHotUpdate
    };
    static Sources& sources();
    static void ResetSources();

    static constexpr const char* VersionKey = "common_Version";
    static constexpr const char* CleanSandboxVersionKey = "common_CleanSandboxVersion";
    static constexpr const char* DefaultVersion = "1.00.00";

    static std::string GetCacheVersion();
    static std::string GetLocalVersion();
    static void GetTwoVersion(std::string& lastVersion, std::string& currentVersion);
    static bool CompareVersion(const std::string& localVersionStr, const std::string& targetVersionStr);
    static bool CanCleanSandbox();
    static void SetCleanSandbox();
    static std::optional<std::string> GetBundlesUrl();
    static std::optional<std::string> GetBundlesUrlFallback();
    static int GetAppUpdatePolicy();
    static std::optional<std::string> GetAppUpdateUrl();
    static std::string GetAppUpdateVersion();
    static std::string GetResUpdateVersion();
    static std::string GetLocalization_Static();
    static std::string GetLocalization_Dynamic();

    // Two to four dotted non-negative whole numbers; none for any other text.
    static std::optional<std::vector<uint64_t>> ParseVersion(const std::string& text);
    // <0, 0, >0. A text that is no version ranks below every version; two such texts are equal.
    static int Compare(const std::string& a, const std::string& b);
};

}  // namespace KDV::Asset
