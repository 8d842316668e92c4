#pragma once
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/ButtonClickedEvent.h"
#include "platform/uikit/EventHandlers.h"
#include "platform/uikit/Selectable.h"

namespace platform::uikit {

// Raises onClick on a click while interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    ButtonClickedEvent onClick;
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        Selectable::DescribeFields(d);
    }

    void OnPointerClick(PointerEventData& e) override;
    // A click as the pointer would make it (tests, key confirm).
    void Press();
};

}  // namespace platform::uikit
