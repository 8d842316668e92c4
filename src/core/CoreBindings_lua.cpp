/*
 * Calls the bind functions of the core services in turn on one script environment; a new service
 * needs its call added here.
 */
#include "core/CoreBindings_lua.h"

namespace KDV::Lua {

void RegisterCoreBindings(platform::script::ScriptEnv& env) {
    BindGlobalEventManager(env);
    BindTimer(env);
    BindDebuger(env);
    BindConfigData(env);
    BindLocalSaveManager(env);
    BindJsonDataManager(env);
    BindTimeUtil(env);
    BindStringUtils(env);
    BindMD5Utils(env);
    BindDynamicFrameRate(env);
    BindObjectExtention(env);
    BindPhysicsUtils(env);
}

}  // namespace KDV::Lua
