#pragma once
#include "platform/engine/templates/FieldUse.h"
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

    // Templates set the thresholds and the persistent listeners; the press state is the scripts'.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Property("interactable", &ButtonEx::interactable, &ButtonEx::SetInteractable, Authored);
        d.Property("targetGraphic", &ButtonEx::targetGraphic, &ButtonEx::SetTargetGraphic, Template | Copy);
        d.Field("my_longPressTime", &ButtonEx::my_longPressTime, Authored);
        d.Field("m_doubleClickTime", &ButtonEx::m_doubleClickTime, Authored);
        d.Field("my_isStartPress", &ButtonEx::my_isStartPress, Script);
        d.Field("my_curPointDownTime", &ButtonEx::my_curPointDownTime, Script);
        d.Field("my_longPressTrigger", &ButtonEx::my_longPressTrigger, Script);
        d.Field("my_curClickTime", &ButtonEx::my_curClickTime, Script);
        // The events: persistent listeners from templates; the scripts reach them as properties.
        d.Custom("onClick", Template);
        d.Custom("onLongPress", Template);
        d.Custom("onDoubleClick", Template);
        d.Custom("onPointerUp", Template);
    }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void Update() override;
};
