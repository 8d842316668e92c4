#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::Lua {

// Binds LocalSaveManager (Init and the script store) and the four preference classes.
void BindLocalSaveManager(platform::script::ScriptEnv& env);

}  // namespace KDV::Lua
