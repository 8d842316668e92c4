#pragma once

namespace platform::script {
class ScriptEnv;
}

// CustomAvatarManager (and Texture2D) for the scripts; byte data comes back as tables of 0..255.
void BindCustomAvatarManager(platform::script::ScriptEnv& env);
