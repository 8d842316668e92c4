/*
 * Registers the save manager and the four preference classes with one script environment. The
 * preference classes go through a shared template, while LocalSaveManager is bound by hand because
 * scripts reach it through its singleton accessor.
 */
#include "core/LocalSaveManager_lua.h"

#include "core/LocalSaveManager.h"
#include "core/PrefsSave_Float.h"
#include "platform/script/ScriptEnv.h"

namespace {

// V is the declared type of P's value field, so SetValue takes the right argument type for each
// class. The three fields are bound by member pointer, so a script that touches value directly
// goes past GetValue and SetValue.
template <class P>
void BindPrefs(platform::script::ScriptEnv& env, const char* name) {
    using V = decltype(P::value);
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
    BindPrefs<PrefsSave_Bool>(env, "PrefsSave_Bool");
    BindPrefs<PrefsSave_Int>(env, "PrefsSave_Int");
    BindPrefs<PrefsSave_Float>(env, "PrefsSave_Float");
    BindPrefs<PrefsSave_String>(env, "PrefsSave_String");
    env.BindClass<LocalSaveManager>("LocalSaveManager")
        .StaticFunction("Instance", [] { return &LocalSaveManager::Instance(); })
        .Method("Init", [](LocalSaveManager* self) { self->Init(); })
        .Method("InitLuaData",
                [](LocalSaveManager* self, std::string key, std::string value) { self->InitLuaData(key, value); })
        .Method("GetLuaData", [](LocalSaveManager* self, std::string key) { return self->GetLuaData(key); })
        .Method("SetLuaData",
                [](LocalSaveManager* self, std::string key, std::string value) { self->SetLuaData(key, value); });
}

}  // namespace KDV::Lua
