#pragma once

namespace platform::script {
class ScriptEnv;
}

// Script bindings of the layout and follow helpers and of the value animators.
void BindContentSizeFitterExtend(platform::script::ScriptEnv& env);
void BindUIComponentExtention(platform::script::ScriptEnv& env);
void BindUIAnnularListView(platform::script::ScriptEnv& env);
void BindDoubleProgress(platform::script::ScriptEnv& env);
void BindImageExtend(platform::script::ScriptEnv& env);
void BindNumberChange(platform::script::ScriptEnv& env);
void BindTypewriterEffect(platform::script::ScriptEnv& env);

namespace KDV::UI {
// All of the above, in one go.
void BindUILayoutHelpers(platform::script::ScriptEnv& env);
// Adds BindUILayoutHelpers to every script environment (once).
void RegisterUILayoutBindings();
}  // namespace KDV::UI
