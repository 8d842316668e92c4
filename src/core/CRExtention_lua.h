#pragma once

namespace platform::script {
class ScriptEnv;
}

// The scene-object helpers as the scripts' class CRExtention and as methods of scene objects.
void BindCRExtention(platform::script::ScriptEnv& env);
