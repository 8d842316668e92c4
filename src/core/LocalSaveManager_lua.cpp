#include "core/CoreBindings_lua.h"
#include "core/LocalSaveManager.h"

namespace KDV::Lua {

void BindLocalSaveManager(platform::script::ScriptEnv& env) {
    env.BindClass<LocalSaveManager>("LocalSaveManager")
        .StaticFunction("Instance", [] { return &LocalSaveManager::Instance(); })
        .Method("InitLuaData", &LocalSaveManager::InitLuaData)
        .Method("GetLuaData", &LocalSaveManager::GetLuaData)
        .Method("SetLuaData", &LocalSaveManager::SetLuaData);
}

}  // namespace KDV::Lua
