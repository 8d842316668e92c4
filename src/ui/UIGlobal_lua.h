/*
 * Declares the binder for the interface root, needing only a forward declaration of ScriptEnv.
 */
#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::UI {

void BindUIGlobal(platform::script::ScriptEnv& env);

}  // namespace KDV::UI
