#pragma once

namespace platform::script {
class ScriptEnv;
}

// Every script-facing rendering effect component, with the material and box-collider classes
// they take when no other binding set made them.
void BindPresentationEffects(platform::script::ScriptEnv& env);
