#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace Game {
// UIFrameAnimation for the scripts: its settings, the frame state and Play.
void BindUIFrameAnimation(platform::script::ScriptEnv& env);
}  // namespace Game
