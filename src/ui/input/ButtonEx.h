#pragma once
#include "platform/uikit/Button.h"
#include "platform/uikit/ButtonClickedEvent.h"
#include "platform/uikit/EventHandlers.h"

// A button that also tells a long press, a double click and every release. Times are game
// time (they follow the time scale).
class ButtonEx : public platform::uikit::Button,
                 public platform::uikit::PointerDownHandler,
                 public platform::uikit::PointerUpHandler,
                 public platform::uikit::PointerExitHandler {
public:
    using PointerEventData = platform::uikit::PointerEventData;

    platform::uikit::ButtonClickedEvent onLongPress;
    // Raised only while it has a persistent (template-set) listener; otherwise every click is
    // a normal click.
    platform::uikit::ButtonClickedEvent onDoubleClick;
    platform::uikit::ButtonClickedEvent onPointerUp;
    float my_longPressTime = 1;
    float m_doubleClickTime = 1;
    bool my_isStartPress = false;
    float my_curPointDownTime = 0;
    bool my_longPressTrigger = false;
    float my_curClickTime = 0;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void Update() override;
};
