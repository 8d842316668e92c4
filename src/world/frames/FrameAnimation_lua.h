#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace Game {
// FrameAnimation for the scripts: its settings, the frame state and Play.
void BindFrameAnimation(platform::script::ScriptEnv& env);
}  // namespace Game
