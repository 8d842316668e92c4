#pragma once

namespace platform::script {
class ScriptEnv;
}

// SetFill with a script callback.
void BindSpriteRendererFilled(platform::script::ScriptEnv& env);
