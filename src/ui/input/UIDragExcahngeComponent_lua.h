/*
 * Declares the function that binds UIDragExcahngeComponent into a script environment.
 */
#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::UI {
void BindUIDragExcahngeComponent(platform::script::ScriptEnv& env);
}  // namespace KDV::UI
