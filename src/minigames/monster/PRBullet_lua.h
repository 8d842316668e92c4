#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace PR {
// The monster scripts' side of PR.PRBullet: its setters, SetBulletRotate and _rotateSpeed.
void BindPRBullet(platform::script::ScriptEnv& env);
}  // namespace PR
