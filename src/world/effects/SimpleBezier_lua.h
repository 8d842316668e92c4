#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace Game {
// The scripts' side of SimpleBezier: PlaySimpleBezier in its vector and nine-number forms, Play.
void BindSimpleBezier(platform::script::ScriptEnv& env);
}  // namespace Game
