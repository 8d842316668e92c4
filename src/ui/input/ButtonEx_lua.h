#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::UI {
// ButtonEx and its click events (AddListener / RemoveListener with a Lua function,
// RemoveAllListeners, Invoke).
void BindButtonEx(platform::script::ScriptEnv& env);
}  // namespace KDV::UI
