/*
 * Registers GameEventTrigger with the script environment: its described fields through BindFields,
 * plus Add and the long-press limit as static members.
 */
#include "core/SmallComponents_lua.h"
#include "core/events/Delegate_lua.h"
#include "core/events/GameEventTrigger.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/scene/Transform.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Lua {

void BindGameEventTrigger(platform::script::ScriptEnv& env) {
    using T = GameEventTrigger;
    // The limit goes through a getter and a setter on the static itself, so a script that sets it
    // changes every trigger at once.
    platform::script::BindFields(env.BindClass<T>("GameEventTrigger").Base<platform::engine::Component>())
        .StaticFunction("Add", [](platform::engine::Transform* t) { return T::Add(t); })
        .StaticProperty(
            "s_LongPressTriggerTime", [] { return T::s_LongPressTriggerTime; },
            [](float v) { T::s_LongPressTriggerTime = v; });
}

}  // namespace KDV::Lua
