#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::UI {

// The device's copy buffer for the scripts: GUIUtility.systemCopyBuffer, read and written.
void BindGUIUtility(platform::script::ScriptEnv& env);

}  // namespace KDV::UI
