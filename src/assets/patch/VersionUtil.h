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
    // The build flag is fixed at compile time; the versions, the configuration asset and the
    // login language are read from the libraries below.
    struct Sources {
        std::function<bool()> skipHotUpdate;  // DefineSymbols.SkipHotUpdate
    };
    static Sources& sources();
    // The flag as built, and no version saved in memory before the preferences exist.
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
