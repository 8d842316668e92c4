#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"

namespace platform::engine {
class Camera;
}

namespace platform::uikit {

class Graphic;

// One hit of an interface raycast, front-most first in a sorted list.
struct RaycastResult {
    engine::Ref<engine::SceneObject> gameObject;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int depth = 0;
    engine::Vector2 screenPosition{0, 0};
    bool isValid() const { return gameObject != nullptr; }
};

// What every interface event carries (selection events get only this).
struct BaseEventData {
    bool used = false;
    void Use() { used = true; }
};

// The state of the pointer passed to the handlers.
struct PointerEventData : BaseEventData {
    int pointerId = -1;
    engine::Vector2 position{0, 0};
    engine::Vector2 delta{0, 0};
    engine::Vector2 pressPosition{0, 0};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    engine::Ref<engine::SceneObject> pointerPress;  // object that took the down
    engine::Ref<engine::SceneObject> pointerDrag;   // object that takes the drag
    engine::Ref<engine::SceneObject> pointerEnter;  // object the pointer is over (enter/exit)
    bool eligibleForClick = false;
    bool dragging = false;
    engine::Camera* pressEventCamera = nullptr;
};

}  // namespace platform::uikit
