#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::Lua {

// Binds the build flags: DefineSymbols.IsCN() and the others, as static functions.
void BindDefineSymbols(platform::script::ScriptEnv& env);

}  // namespace KDV::Lua
