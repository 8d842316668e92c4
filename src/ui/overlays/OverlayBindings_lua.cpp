/*
 * Gathers the overlay bindings into one set and registers it for script environments. It also
 * holds ScriptAction, the shared bridge that turns a Lua function into a host callback.
 */
#include "ui/overlays/OverlayBindings_lua.h"

#include "platform/engine/EngineLog.h"
#include "platform/script/LuaCall.h"
#include "platform/script/LuaError.h"
#include "platform/script/ScriptEnv.h"
#include "ui/UIGlobal.h"
#include "ui/overlays/Tip.h"
#include "ui/overlays/WarningTip.h"

namespace KDV::UI {

std::function<void()> ScriptAction(const platform::script::LuaRef& fn) {
    // Nil or any other non-function gives an empty action, so users must test it before calling.
    if (!fn.IsFunction()) return nullptr;
    // The reference is captured by copy, so the action does not depend on the caller's `fn`.
    return [fn] {
        try {
            platform::script::Call<void>(fn);
        } catch (const platform::script::LuaError& e) {
            platform::engine::EngineLog::Exception(e.what());
        }
    };
}

namespace {
void BindRootOverlays(platform::script::ScriptEnv& env) {
    env.BindClass<UIGlobal>("UIGlobal").Field("tip", &UIGlobal::tip).Field("warningTip", &UIGlobal::warningTip);
}
}  // namespace

void BindOverlays(platform::script::ScriptEnv& env) {
    BindTip(env);
    BindWarningTip(env);
    BindTransition(env);
    BindFlyItemManager(env);
    BindRootOverlays(env);
}

void RegisterOverlayBindings() {
    // A local static is initialised once, so repeated calls add the binding set only once.
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindOverlays);
        return true;
    }();
    (void)registered;
}

}  // namespace KDV::UI
