#pragma once

namespace platform::script {
class ScriptEnv;
}

// Binds LocalSaveManager (its script store and Init), the four preference classes and the
// build flags of DefineSymbols into one environment.
void BindLocalSaveManager(platform::script::ScriptEnv& env);
