#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::UI {

// Script access to the panel manager, the panel records and the panel kinds.
void BindUIManager(platform::script::ScriptEnv& env);
// Adds BindUIManager to every script environment. Call once at start-up.
void RegisterUIManagerBindings();

}  // namespace KDV::UI
