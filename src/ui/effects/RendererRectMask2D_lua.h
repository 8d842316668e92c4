#pragma once

namespace platform::script {
class ScriptEnv;
}

// The scripts refresh the clip after making effects below it, and may run it by hand.
void BindRendererRectMask2D(platform::script::ScriptEnv& env);
