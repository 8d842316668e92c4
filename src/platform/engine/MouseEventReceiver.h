#pragma once

namespace platform::engine {

// A component that hears the pointer on its object's collider (MouseEventDispatcher sends).
class MouseEventReceiver {
public:
    virtual ~MouseEventReceiver() = default;
    // Pressed on the collider.
    virtual void OnMouseDown() {}
    // Every frame after the press while the pointer stays pressed (wherever it is).
    virtual void OnMouseDrag() {}
    // Every frame while the pointer is over the collider.
    virtual void OnMouseOver() {}
    // Released after a press on the collider.
    virtual void OnMouseUp() {}
};

}  // namespace platform::engine
