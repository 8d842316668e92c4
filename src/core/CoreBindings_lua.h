#pragma once
#include "core/prefs/LocalSaveManager_lua.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Lua {

// Binds the script-facing classes of the core services; one function per class, beside it.
void RegisterCoreBindings(platform::script::ScriptEnv& env);

void BindGlobalEventManager(platform::script::ScriptEnv& env);
void BindTimer(platform::script::ScriptEnv& env);
void BindDebuger(platform::script::ScriptEnv& env);
void BindConfigData(platform::script::ScriptEnv& env);
// BindLocalSaveManager: core/LocalSaveManager_lua.h
void BindJsonDataManager(platform::script::ScriptEnv& env);
void BindTimeUtil(platform::script::ScriptEnv& env);
void BindStringUtils(platform::script::ScriptEnv& env);
void BindMD5Utils(platform::script::ScriptEnv& env);
void BindDynamicFrameRate(platform::script::ScriptEnv& env);
void BindObjectExtention(platform::script::ScriptEnv& env);
void BindPhysicsUtils(platform::script::ScriptEnv& env);

}  // namespace KDV::Lua
