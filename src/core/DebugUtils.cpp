/*
 * Reads and writes four debug settings through preference objects that are built on first use and
 * then shared by getter and setter. Each accessor below owns the key and the default of one
 * setting, so a getter and its setter cannot disagree on them.
 */
#include "core/DebugUtils.h"

#include "core/prefs/PrefsSave_Bool.h"
#include "core/prefs/PrefsSave_String.h"
#include "platform/engine/Engine.h"

namespace {

// An empty optional means that the preference object has not been built yet, which says nothing
// about whether a value is stored.
struct DebugPrefs {
    std::optional<PrefsSave_String> deviceName;
    std::optional<PrefsSave_Bool> forceUpdateAsset;
    std::optional<PrefsSave_String> forceUpdateAssetVersion;
    std::optional<PrefsSave_Bool> intranetMode;
};

DebugPrefs& Prefs() {
    static DebugPrefs prefs;
    return prefs;
}

PrefsSave_String& DeviceNamePref() {
    auto& p = Prefs().deviceName;
    // The default is taken from the current engine's device when the object is built, so the
    // engine must be available by the first access.
    if (!p) p.emplace("QAR_DeviceName", platform::engine::Engine::Current().device().deviceName);
    return *p;
}
PrefsSave_Bool& ForceUpdateAssetPref() {
    auto& p = Prefs().forceUpdateAsset;
    if (!p) p.emplace("QAR_ForceUpdateAsset", false);
    return *p;
}
PrefsSave_String& ForceUpdateAssetVersionPref() {
    auto& p = Prefs().forceUpdateAssetVersion;
    if (!p) p.emplace("QAR_ForceUpdateAssetVersion", std::string());
    return *p;
}
PrefsSave_Bool& IntranetModePref() {
    auto& p = Prefs().intranetMode;
    if (!p) p.emplace("QAR_IntranetMode", false);
    return *p;
}

}  // namespace

std::string DebugUtils::DeviceName() { return DeviceNamePref().GetValue(); }
void DebugUtils::SetDeviceName(const std::optional<std::string>& value) {
    PrefsSave_String& pref = DeviceNamePref();
    // The preference object is built even when there is no value; only the write is skipped.
    if (value) pref.SetValue(*value);
}
bool DebugUtils::ForceUpdateAsset() { return ForceUpdateAssetPref().GetValue(); }
void DebugUtils::SetForceUpdateAsset(bool value) { ForceUpdateAssetPref().SetValue(value); }
std::string DebugUtils::ForceUpdateAssetVersion() { return ForceUpdateAssetVersionPref().GetValue(); }
void DebugUtils::SetForceUpdateAssetVersion(const std::string& value) { ForceUpdateAssetVersionPref().SetValue(value); }
bool DebugUtils::IntranetMode() { return IntranetModePref().GetValue(); }
void DebugUtils::SetIntranetMode(bool value) { IntranetModePref().SetValue(value); }

// Replacing the struct destroys the preference objects, so references obtained from the accessors
// earlier must not be used afterwards. The next access builds them again with their defaults.
void DebugUtils::ResetForTests() { Prefs() = DebugPrefs{}; }
