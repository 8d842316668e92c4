/*
 * Exposes AnimatorEvent to the scripts, which can also call ReceiveMsgs themselves; the call does
 * nothing while no handler is set.
 */
#include "core/SmallComponents_lua.h"
#include "core/events/AnimatorEvent.h"
#include "core/events/Delegate_lua.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Lua {

void BindAnimatorEvent(platform::script::ScriptEnv& env) {
    platform::script::BindFields(env.BindClass<AnimatorEvent>("AnimatorEvent").Base<platform::engine::Component>())
        .Method("ReceiveMsgs", &AnimatorEvent::ReceiveMsgs);
}

}  // namespace KDV::Lua
