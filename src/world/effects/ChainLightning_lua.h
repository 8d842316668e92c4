#pragma once

namespace platform::script {
class ScriptEnv;
}

// The scripts' side of ChainLightning: Init and its five settings.
void BindChainLightning(platform::script::ScriptEnv& env);
