#pragma once
#include <cstddef>

// The host event kinds. Values are part of the contract with the raisers and listeners.
enum class CSEventType : int {
    Test = 0,
    OnLoadAsset_Editor = 1,
    OnSafeAreaSetted = 2,
    OnAssetProcessBegin = 3,
    OnAssetProcessEnd = 4,
    OnLoginSDKSuccess = 5,
    OnAgeAppropriateIconSuccess = 6,
    OnPreLoginContent = 7,
    OnPreLoginProgress = 8,
    OnPreLoginTips = 9,
    OnPreLoginVersionChanged = 10,
    Update = 11,
    LateUpdate = 12,
    FixedUpdate = 13,
    FixedUpdateTenth = 14,
    OnApplicationPause = 15,
    OnApplicationFocus = 16,
    OnApplicationQuit = 17,
    OnReloadLuaScript = 18,
    OnLanguageChanged = 19,
    OnDeviceOrientationChanged = 20,
    OnPolicyDataInitialized = 21,
    OnAudioMuteChanged = 22,
    OnAudioMusicPauseSetting = 23,
    OnMapCameraMoved = 24,
    CityCameraMoveDistance = 25,
    ArenaSLGClientHp = 26,
    ArenaSLGServerHp = 27,
    ArenaSLGFormationDeath = 28,
    ArenaSLGFormationMove = 29,
    PuzzleSkillEditorOver = 30,
};

inline constexpr int kCSEventTypeCount = 31;

// The kind's name as the messages show it; the number for a value outside the enumeration.
const char* CSEventTypeName(CSEventType type);

// Equality of the values; the hash is the value itself.
struct CSEventTypeComparer {
    size_t operator()(CSEventType t) const { return static_cast<size_t>(t); }
    bool operator()(CSEventType a, CSEventType b) const { return a == b; }
};
