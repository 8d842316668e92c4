#pragma once

namespace platform::script {
class ScriptEnv;
}

// The scripts' side of the opening video: CGPlayer.Play, IsRunning and OnPlayEndCallback.
void BindCGPlayer(platform::script::ScriptEnv& env);
