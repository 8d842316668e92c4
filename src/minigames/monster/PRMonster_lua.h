#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace PR {
// The monster scripts' side of PR.PRMonster: its setters and the static CodeSign.
void BindPRMonster(platform::script::ScriptEnv& env);
}  // namespace PR
