#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::UI {

// KDV.UI.UITools (every operation) and KDV.UI.AttachDirType. SetUIArea answers the overflow
// flag and the out size as two results.
void BindUITools(platform::script::ScriptEnv& env);
// Adds BindUITools and BindUIDock to every script environment; once.
void RegisterUIToolsBindings();

}  // namespace KDV::UI
