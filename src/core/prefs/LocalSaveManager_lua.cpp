/*
 * Makes the saved settings usable from scripts. One template binds the four preference classes,
 * and the manager's properties hand out pointers to its own members, so a script's SetValue
 * changes the object C++ reads and also writes the store. The scripts' text store is reached
 * through three forwarding methods, while the map behind it is not bound.
 */
#include "core/prefs/LocalSaveManager_lua.h"

#include "core/prefs/LocalSaveManager.h"
#include "core/prefs/PrefsSave_Float.h"
#include "platform/script/ScriptEnv.h"

namespace {

// P must offer the members of PrefsSave. V is the declared type of `value`, so the SetValue lambda
// takes a bool for PrefsSave_Bool and a std::string for PrefsSave_String.
template <class P>
void BindPrefs(platform::script::ScriptEnv& env, const char* name) {
    using V = decltype(P::value);
    // Changing `value` as a plain field would alter memory alone; SetValue is the path that also
    // reaches the store.
    env.BindClass<P>(name)
        .Field("key", &P::key)
        .Field("defaultValue", &P::defaultValue)
        .Field("value", &P::value)
        .Method("GetValue", [](P* self) { return self->GetValue(); })
        .Method("SetValue", [](P* self, V v) { self->SetValue(v); });
}

}  // namespace

namespace KDV::Lua {

void BindLocalSaveManager(platform::script::ScriptEnv& env) {
    // The manager's properties return pointers to the bool, int and string classes, so scripts
    // need these bindings to call GetValue or SetValue on them. No property below returns a float
    // preference.
    BindPrefs<PrefsSave_Bool>(env, "PrefsSave_Bool");
    BindPrefs<PrefsSave_Int>(env, "PrefsSave_Int");
    BindPrefs<PrefsSave_Float>(env, "PrefsSave_Float");
    BindPrefs<PrefsSave_String>(env, "PrefsSave_String");
    // The pointers refer to members of the singleton, which keeps ownership. Init assigns into
    // those same members, so a preference object fetched earlier shows the reloaded value.
    env.BindClass<LocalSaveManager>("LocalSaveManager")
        .StaticFunction("Instance", [] { return &LocalSaveManager::Instance(); })
        .Method("Init", [](LocalSaveManager* self) { self->Init(); })
        // The named preferences: the objects themselves, so GetValue / SetValue reach the store.
        .Property("common_FirstStart", [](LocalSaveManager* self) { return &self->common_FirstStart; })
        .Property("common_Version", [](LocalSaveManager* self) { return &self->common_Version; })
        .Property("common_RecommendUpdateAppVersion",
                  [](LocalSaveManager* self) { return &self->common_RecommendUpdateAppVersion; })
        .Property("common_Language", [](LocalSaveManager* self) { return &self->common_Language; })
        .Property("common_Music", [](LocalSaveManager* self) { return &self->common_Music; })
        .Property("common_Sound", [](LocalSaveManager* self) { return &self->common_Sound; })
        .Property("common_CleanSandboxVersion",
                  [](LocalSaveManager* self) { return &self->common_CleanSandboxVersion; })
        .Property("common_PatchAlready", [](LocalSaveManager* self) { return &self->common_PatchAlready; })
        .Property("common_CommanderLevel", [](LocalSaveManager* self) { return &self->common_CommanderLevel; })
        .Property("common_QualityLevel", [](LocalSaveManager* self) { return &self->common_QualityLevel; })
        .Property("common_FrameLevel", [](LocalSaveManager* self) { return &self->common_FrameLevel; })
        .Property("common_DynamicFrame", [](LocalSaveManager* self) { return &self->common_DynamicFrame; })
        .Method("InitLuaData",
                [](LocalSaveManager* self, std::string key, std::string value) { self->InitLuaData(key, value); })
        .Method("GetLuaData", [](LocalSaveManager* self, std::string key) { return self->GetLuaData(key); })
        .Method("SetLuaData",
                [](LocalSaveManager* self, std::string key, std::string value) { self->SetLuaData(key, value); });
}

}  // namespace KDV::Lua
