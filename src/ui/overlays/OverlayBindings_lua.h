#pragma once
#include <functional>

#include "platform/script/LuaRef.h"

namespace platform::script {
class ScriptEnv;
}

namespace KDV::UI {

// Script access to the floating tips, the warning overlay, the transition and the fly-to
// icons, and the root's `tip` / `warningTip`.
void BindTip(platform::script::ScriptEnv& env);
void BindWarningTip(platform::script::ScriptEnv& env);
void BindTransition(platform::script::ScriptEnv& env);
void BindFlyItemManager(platform::script::ScriptEnv& env);
void BindOverlays(platform::script::ScriptEnv& env);
// Adds BindOverlays to every script environment. Call once at start-up.
void RegisterOverlayBindings();

// A script function as a host action; a failing call is logged, never thrown into the host.
std::function<void()> ScriptAction(const platform::script::LuaRef& fn);

}  // namespace KDV::UI
