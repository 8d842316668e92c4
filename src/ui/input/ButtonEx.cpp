/*
 * Tells clicks, double clicks and long presses apart by time stamps. A press stores its time,
 * Update raises the long press once it has lasted long enough, and the flag this sets swallows the
 * click that follows until the next press clears it.
 */
#include "ui/input/ButtonEx.h"

#include "platform/engine/EngineState.h"

using platform::engine::Time;

void ButtonEx::OnPointerDown(PointerEventData&) {
    my_curPointDownTime = Time::time();
    my_isStartPress = true;
    my_longPressTrigger = false;
}

void ButtonEx::OnPointerUp(PointerEventData&) {
    my_isStartPress = false;
    onPointerUp.Invoke();
}

// A finger that leaves the button cannot long-press any more, even if it comes back.
void ButtonEx::OnPointerExit(PointerEventData&) { my_isStartPress = false; }

void ButtonEx::Update() {
    if (!my_isStartPress || my_longPressTrigger) return;
    if (Time::time() > my_curPointDownTime + my_longPressTime) {
        my_longPressTrigger = true;
        my_isStartPress = false;
        onLongPress.Invoke();
    }
}

void ButtonEx::OnPointerClick(PointerEventData&) {
    if (!IsInteractable() || my_longPressTrigger) return;
    const float now = Time::time();
    // Zero means no earlier click. With a limit of 1, clicks at 5.0 and 5.8 raise onClick, then
    // onDoubleClick; the reset makes a third click a first one again.
    if (my_curClickTime != 0 && now < my_curClickTime + m_doubleClickTime &&
        onDoubleClick.GetPersistentEventCount() > 0) {
        onDoubleClick.Invoke();
        my_curClickTime = 0;
        return;
    }
    onClick.Invoke();
    my_curClickTime = now;
}
