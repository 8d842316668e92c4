#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::UI {
// UIEventTrigger: its actions (assignable Lua functions), Add, the click action combiners and
// the event handlers.
void BindUIEventTrigger(platform::script::ScriptEnv& env);
}  // namespace KDV::UI
