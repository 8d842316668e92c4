#pragma once
#include <map>
#include <string>

#include "core/Singleton.h"
#include "core/prefs/PrefsSave_Bool.h"
#include "core/prefs/PrefsSave_Int.h"
#include "core/prefs/PrefsSave_String.h"

// The named "common_" preferences and the scripts' text store. Init (start-up) creates the
// preferences, reading each stored value once; until then they are empty.
class LocalSaveManager : public Singleton<LocalSaveManager> {
public:
    PrefsSave_Bool common_FirstStart;
    PrefsSave_String common_Version;
    PrefsSave_String common_RecommendUpdateAppVersion;
    PrefsSave_Int common_Language;
    PrefsSave_Bool common_Music;
    PrefsSave_Bool common_Sound;
    PrefsSave_String common_CleanSandboxVersion;
    PrefsSave_Bool common_PatchAlready;
    PrefsSave_Int common_CommanderLevel;
    PrefsSave_Int common_QualityLevel;
    PrefsSave_Int common_FrameLevel;
    PrefsSave_Bool common_DynamicFrame;
    std::map<std::string, PrefsSave_String> lua_Data;

    void Init() override;

    // Script store: a key keeps its first default; an unknown key reads as the empty text.
    void InitLuaData(const std::string& key, const std::string& defaultValue);
    std::string GetLuaData(const std::string& key) const;
    void SetLuaData(const std::string& key, const std::string& value);

private:
    void LogValues() const;
};
