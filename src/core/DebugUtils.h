#pragma once
#include <optional>
#include <string>

// Debug switches persisted as encrypted preferences ("QAR_" keys). Each preference is made on
// the first read or write of its property. Host only, main thread.
class DebugUtils {
public:
    // Defaults to the device's own name (not stored until set).
    static std::string DeviceName();
    // None is ignored (nothing written); any text, the empty one included, is stored.
    static void SetDeviceName(const std::optional<std::string>& value);
    static bool ForceUpdateAsset();
    static void SetForceUpdateAsset(bool value);
    static std::string ForceUpdateAssetVersion();
    static void SetForceUpdateAssetVersion(const std::string& value);
    static bool IntranetMode();
    static void SetIntranetMode(bool value);

    // Tests only: forget the preference objects, as a restart would.
    static void ResetForTests();
};
