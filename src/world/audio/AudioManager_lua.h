#pragma once

namespace platform::script {
class ScriptEnv;
}

// Script access to the audio manager, the AudioType values and the sound tasks.
void BindAudioManager(platform::script::ScriptEnv& env);
void BindAudioTask(platform::script::ScriptEnv& env);
// Adds both binders to every script environment. Call once at start-up.
void RegisterAudioManagerBindings();
