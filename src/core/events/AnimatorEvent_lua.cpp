#include "core/events/AnimatorEvent.h"
#include "core/events/Delegate_lua.h"
#include "core/SmallComponents_lua.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Lua {

void BindAnimatorEvent(platform::script::ScriptEnv& env) {
    env.BindClass<AnimatorEvent>("AnimatorEvent")
        .Base<platform::engine::Component>()
        .Field("handlerFunction", &AnimatorEvent::handlerFunction)
        .Method("ReceiveMsgs", &AnimatorEvent::ReceiveMsgs);
}

}  // namespace KDV::Lua
