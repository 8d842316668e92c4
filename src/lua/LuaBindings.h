#pragma once
#include "platform/script/ScriptEnv.h"

namespace KDV::Lua {

// Binds the script-facing classes of the start-up subsystem (the kernel's scene objects, the
// Lua bridge and the core services) into `env`. LuaEntrance calls it when it makes the environment.
void RegisterBindings(platform::script::ScriptEnv& env);

}  // namespace KDV::Lua
