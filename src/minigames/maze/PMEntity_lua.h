#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace PM {
// The maze scripts' side: PM.Entity (motions in their vector and three-number forms,
// animations, glow, the static Pause), PM.Behavior, PM.BehaviorCache and the two enumerations.
void BindPMEntity(platform::script::ScriptEnv& env);
}  // namespace PM
