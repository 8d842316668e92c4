#include "core/events/Delegate_lua.h"
#include "core/events/GameEventTrigger.h"
#include "core/SmallComponents_lua.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/scene/Transform.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Lua {

void BindGameEventTrigger(platform::script::ScriptEnv& env) {
    using T = GameEventTrigger;
    env.BindClass<T>("GameEventTrigger")
        .Base<platform::engine::Component>()
        .StaticFunction("Add", [](platform::engine::Transform* t) { return T::Add(t); })
        .Field("onTriggerEnter", &T::onTriggerEnter)
        .Field("onTriggerStay", &T::onTriggerStay)
        .Field("onTriggerExit", &T::onTriggerExit)
        .Field("onCollisionEnter", &T::onCollisionEnter)
        .Field("onCollisionStay", &T::onCollisionStay)
        .Field("onCollisionExit", &T::onCollisionExit)
        .Field("onTriggerEnter2D", &T::onTriggerEnter2D)
        .Field("onTriggerStay2D", &T::onTriggerStay2D)
        .Field("onTriggerExit2D", &T::onTriggerExit2D)
        .Field("onCollisionEnter2D", &T::onCollisionEnter2D)
        .Field("onCollisionStay2D", &T::onCollisionStay2D)
        .Field("onCollisionExit2D", &T::onCollisionExit2D)
        .Field("onMouseDown", &T::onMouseDown)
        .Field("onMouseDrag", &T::onMouseDrag)
        .Field("onMouseOver", &T::onMouseOver)
        .Field("onMouseUp", &T::onMouseUp)
        .Field("onMouseLongPress", &T::onMouseLongPress)
        .Field("mIsTriggerLongPress", &T::mIsTriggerLongPress)
        .Field("mLastPressTime", &T::mLastPressTime)
        .StaticProperty("s_LongPressTriggerTime", [] { return T::s_LongPressTriggerTime; },
                        [](float v) { T::s_LongPressTriggerTime = v; });
}

}  // namespace KDV::Lua
