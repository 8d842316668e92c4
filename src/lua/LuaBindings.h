#pragma once
#include "platform/script/ScriptEnv.h"

namespace KDV::Lua {

// Binds the script-facing classes of the start-up subsystem (the kernel's scene objects, the
// Lua bridge and the core services) into `env`. LuaEntrance calls it when it makes the environment.
void RegisterBindings(platform::script::ScriptEnv& env);

// Binds the engine's texture type (name and size) unless `env` has it already; the bindings
// that hand textures to scripts call it.
void BindTexture(platform::script::ScriptEnv& env);

}  // namespace KDV::Lua
