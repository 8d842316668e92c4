/*
 * Exposes Transition to scripts with its described fields and SetParams, whose two Lua callbacks
 * are wrapped as C++ actions.
 */
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/Image.h"
#include "ui/overlays/OverlayBindings_lua.h"
#include "ui/overlays/Transition.h"

namespace KDV::UI {

void BindTransition(platform::script::ScriptEnv& env) {
    platform::script::BindFields(env.BindClass<Transition>("KDV.UI.Transition").Base<platform::engine::Component>())
        .Method("SetParams", [](Transition* t, float duration, float fadeIn, float fadeOut,
                                platform::script::LuaRef endCallback, platform::script::LuaRef blackCallback) {
            // The hold time comes first, then fade-in and fade-out, matching the C++ order.
            t->SetParams(duration, fadeIn, fadeOut, ScriptAction(endCallback), ScriptAction(blackCallback));
        });
}

}  // namespace KDV::UI
