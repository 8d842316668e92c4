/*
 * Creates the named preferences and keeps a map of text preferences for scripts. Init builds each
 * named preference from its key and default, which reads the store, and then logs the results.
 * Script entries are created on demand by InitLuaData or SetLuaData and live apart from the named
 * ones; Init does not touch them.
 */
#include "core/prefs/LocalSaveManager.h"

#include "core/Debuger.h"

void LocalSaveManager::Init() {
    // Each assignment replaces the field's key, default and value together, so calling Init again
    // rereads the store.
    common_FirstStart = PrefsSave_Bool("common_FirstStart", true);
    common_Version = PrefsSave_String("common_Version", "1.00.00");
    common_RecommendUpdateAppVersion = PrefsSave_String("common_RecommendUpdateAppVersion", "1.00.00");
    // -1 means no saved choice and makes LanguageChoice look at the device language.
    common_Language = PrefsSave_Int("common_Language", -1);
    common_Music = PrefsSave_Bool("common_Music", true);
    common_Sound = PrefsSave_Bool("common_Sound", true);
    common_CleanSandboxVersion = PrefsSave_String("common_CleanSandboxVersion", "1.00.00");
    // The stored key differs from the field name; changing it would make the saved value
    // unreachable.
    common_PatchAlready = PrefsSave_Bool("common_PatchAlready102", false);
    common_CommanderLevel = PrefsSave_Int("common_CommanderLevel", 0);
    common_QualityLevel = PrefsSave_Int("common_QualityLevel", 0);
    common_FrameLevel = PrefsSave_Int("common_FrameLevel", 0);
    common_DynamicFrame = PrefsSave_Bool("common_DynamicFrame", true);
    LogValues();
}

void LocalSaveManager::LogValues() const {
    Debuger::Log("LocalSave_FirstStart:", common_FirstStart.GetValue());
    Debuger::Log("LocalSave_Version:", common_Version.GetValue());
    Debuger::Log("LocalSave_RecommendUpdateAppVersion:", common_RecommendUpdateAppVersion.GetValue());
    Debuger::Log("LocalSave_Language:", common_Language.GetValue());
    Debuger::Log("LocalSave_Music:", common_Music.GetValue());
    Debuger::Log("LocalSave_Sound:", common_Sound.GetValue());
    Debuger::Log("LocalSave_CleanSandboxVersion:", common_CleanSandboxVersion.GetValue());
    Debuger::Log("LocalSave_PatchAlready:", common_PatchAlready.GetValue());
    Debuger::Log("LocalSave_CommanderLevel:", common_CommanderLevel.GetValue());
    Debuger::Log("LocalSave_QualityLevel:", common_QualityLevel.GetValue());
    Debuger::Log("LocalSave_FrameLevel:", common_FrameLevel.GetValue());
    Debuger::Log("LocalSave_DynamicFrame:", common_DynamicFrame.GetValue());
}

void LocalSaveManager::InitLuaData(const std::string& key, const std::string& defaultValue) {
    if (lua_Data.count(key)) return;
    // A value already in the store wins over the default.
    lua_Data.emplace(key, PrefsSave_String(key, defaultValue));
}

std::string LocalSaveManager::GetLuaData(const std::string& key) const {
    auto it = lua_Data.find(key);
    // A key must be initialised or set in this run before it can be read, even if the store holds
    // a value for it.
    if (it == lua_Data.end()) {
        Debuger::LogError("Lua层获取本地存储数据为空 key:" + key);
        return {};
    }
    return it->second.GetValue();
}

void LocalSaveManager::SetLuaData(const std::string& key, const std::string& value) {
    // Guarantees the entry exists, so at() cannot throw. For a new key the value also becomes its
    // default.
    InitLuaData(key, value);
    lua_Data.at(key).SetValue(value);
}
