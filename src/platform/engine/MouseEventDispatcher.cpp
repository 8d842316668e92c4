/*
 * Once per tick, casts a ray from the main camera through the pointer and passes the result to the
 * receivers on the object it hits. The order within a tick is press or drag, then over, then
 * release. The pressed object is remembered between ticks, so drag and release reach it even when
 * the pointer has left it.
 */
#include "platform/engine/MouseEventDispatcher.h"

#include "platform/engine/EngineService.h"
#include "platform/engine/MouseEventReceiver.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Camera.h"

namespace platform::engine {

// Get creates the dispatcher and adds its ticker on the first call; later calls for the same
// engine change nothing.
void MouseEventDispatcher::Ensure() { EngineService<MouseEventDispatcher>::Get(); }

SceneObject* MouseEventDispatcher::ObjectUnderPointer() {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    const Vector2 p = Engine::Current().input().mousePosition;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay({p.x, p.y, 0}), hit) || !hit.collider) return nullptr;
    return hit.collider->sceneObject();
}

template <class Fn>
void MouseEventDispatcher::Send(SceneObject* obj, Fn&& fn) {
    if (!obj) return;
    Ref<SceneObject> alive(obj);
    // A copy of the list: a receiver may add or remove components.
    auto components = obj->components();
    for (const auto& c : components) {
        // An earlier receiver may have destroyed the object, so this is checked again before each
        // component.
        if (!alive) return;
        if (c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        if (auto* receiver = dynamic_cast<MouseEventReceiver*>(c.get())) fn(*receiver);
    }
}

void MouseEventDispatcher::Tick() {
    const InputState& input = Engine::Current().input();
    SceneObject* under = ObjectUnderPointer();
    // The press handler below may destroy this object, so the over event goes through the
    // reference and not the raw pointer.
    Ref<SceneObject> underRef(under);
    if (input.mouseDownThisFrame && under) {
        pressed_ = under;
        Send(under, [](MouseEventReceiver& r) { r.OnMouseDown(); });
    } else if (input.mouseHeld && pressed_) {
        Send(pressed_.Get(), [](MouseEventReceiver& r) { r.OnMouseDrag(); });
    }
    if (underRef) Send(underRef.Get(), [](MouseEventReceiver& r) { r.OnMouseOver(); });
    if (input.mouseUpThisFrame && pressed_) {
        SceneObject* released = pressed_.Get();
        // Cleared before the receivers run, so a handler that causes another press or tick does
        // not meet the old one.
        pressed_ = nullptr;
        Send(released, [](MouseEventReceiver& r) { r.OnMouseUp(); });
    }
}

}  // namespace platform::engine
