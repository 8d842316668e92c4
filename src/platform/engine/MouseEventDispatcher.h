#pragma once
#include "platform/engine/Engine.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"

namespace platform::engine {

// Sends the pointer events to the MouseEventReceiver components of the object whose collider
// is under the pointer, as seen by the main camera. One per engine (EngineService); it runs
// before the components' Update once something asked for it.
class MouseEventDispatcher {
public:
    static constexpr TickPhase kTickPhase = TickPhase::BeforeUpdate;
    // Makes sure the current engine sends pointer events.
    static void Ensure();
    void Tick();

private:
    static SceneObject* ObjectUnderPointer();
    template <class Fn>
    static void Send(SceneObject* obj, Fn&& fn);

    Ref<SceneObject> pressed_;
    bool pressedThisFrame_ = false;
};

}  // namespace platform::engine
