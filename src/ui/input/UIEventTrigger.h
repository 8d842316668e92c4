#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/EventHandlers.h"
#include "platform/uikit/PointerEventData.h"
#include "ui/input/EventAction.h"

namespace platform::engine {
class Transform;
}

// Forwards the pointer, selection and drag events of its object to assignable actions. The
// click is made on release (of a press that began here), at most once per clickInvertal and
// never after a drag. isBlockEvent tells the interface tools whether a hit on this object
// counts as the pointer being over the interface.
class UIEventTrigger : public platform::engine::Component,
                       public platform::uikit::PointerDownHandler,
                       public platform::uikit::PointerUpHandler,
                       public platform::uikit::PointerEnterHandler,
                       public platform::uikit::PointerExitHandler,
                       public platform::uikit::SelectHandler,
                       public platform::uikit::UpdateSelectedHandler,
                       public platform::uikit::BeginDragHandler,
                       public platform::uikit::DragHandler,
                       public platform::uikit::EndDragHandler {
public:
    using PointerEventData = platform::uikit::PointerEventData;
    using BaseEventData = platform::uikit::BaseEventData;
    using PointerAction = KDV::UI::EventAction<PointerEventData*>;
    using BaseAction = KDV::UI::EventAction<BaseEventData*>;

    bool isBlockEvent = true;
    PointerAction onPointerClick;
    PointerAction onPointerUp;
    PointerAction onPointerDown;
    PointerAction onPointerEnter;
    PointerAction onPointerExit;
    PointerAction onBeginDrag;
    PointerAction onDrag;
    PointerAction onEndDrag;
    BaseAction onSelect;
    BaseAction onUpdateSelect;
    float clickInvertal = 0.5f;
    float clickTime = 0;

    // The actions are the scripts' listeners; the click spacing and the blocking flag are authored.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("isBlockEvent", &UIEventTrigger::isBlockEvent, Authored);
        d.Field("onPointerClick", &UIEventTrigger::onPointerClick, Script);
        d.Field("onPointerUp", &UIEventTrigger::onPointerUp, Script);
        d.Field("onPointerDown", &UIEventTrigger::onPointerDown, Script);
        d.Field("onPointerEnter", &UIEventTrigger::onPointerEnter, Script);
        d.Field("onPointerExit", &UIEventTrigger::onPointerExit, Script);
        d.Field("onBeginDrag", &UIEventTrigger::onBeginDrag, Script);
        d.Field("onDrag", &UIEventTrigger::onDrag, Script);
        d.Field("onEndDrag", &UIEventTrigger::onEndDrag, Script);
        d.Field("onSelect", &UIEventTrigger::onSelect, Script);
        d.Field("onUpdateSelect", &UIEventTrigger::onUpdateSelect, Script);
        d.Field("clickInvertal", &UIEventTrigger::clickInvertal, Authored);
        d.Field("clickTime", &UIEventTrigger::clickTime, Script);
    }

    // The trigger of the transform's object, added when missing; isBlockEvent set either way.
    static UIEventTrigger* Add(platform::engine::Transform* transform, bool isBlockEvent);
    void AddPointerClickEvent(const PointerAction::Handler& action) { onPointerClick.Add(action); }
    void RemovePointerClickEvent(const PointerAction::Handler& action) { onPointerClick.Remove(action); }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
};
