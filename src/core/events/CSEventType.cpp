/*
 * Turns an event kind into printable text by using its number as an index into a fixed list of
 * names.
 */
#include "core/events/CSEventType.h"

namespace {
// Position is the only link to the enumeration: entry 11 is "Update" because CSEventType::Update
// is 11. A list that is too short still compiles and leaves null pointers at its end.
constexpr const char* kNames[kCSEventTypeCount] = {
    "Test",
    "OnLoadAsset_Editor",
    "OnSafeAreaSetted",
    "OnAssetProcessBegin",
    "OnAssetProcessEnd",
    "OnLoginSDKSuccess",
    "OnAgeAppropriateIconSuccess",
    "OnPreLoginContent",
    "OnPreLoginProgress",
    "OnPreLoginTips",
    "OnPreLoginVersionChanged",
    "Update",
    "LateUpdate",
    "FixedUpdate",
    "FixedUpdateTenth",
    "OnApplicationPause",
    "OnApplicationFocus",
    "OnApplicationQuit",
    "OnReloadLuaScript",
    "OnLanguageChanged",
    "OnDeviceOrientationChanged",
    "OnPolicyDataInitialized",
    "OnAudioMuteChanged",
    "OnAudioMusicPauseSetting",
    "OnMapCameraMoved",
    "CityCameraMoveDistance",
    "ArenaSLGClientHp",
    "ArenaSLGServerHp",
    "ArenaSLGFormationDeath",
    "ArenaSLGFormationMove",
    "PuzzleSkillEditorOver",
};
}  // namespace

const char* CSEventTypeName(CSEventType type) {
    const int v = static_cast<int>(type);
    // An enum class over int can hold any int, so both bounds are tested: 30 gives the last name,
    // -1 and 31 give "Unknown".
    return v >= 0 && v < kCSEventTypeCount ? kNames[v] : "Unknown";
}
