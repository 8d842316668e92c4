#pragma once
#include "platform/uikit/EventHandlers.h"
#include "platform/uikit/Selectable.h"
#include "platform/uikit/UIEvent.h"

namespace platform::uikit {

// Raises onClick on a click while interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // A click as the pointer would make it (tests, key confirm).
    void Press();
};

}  // namespace platform::uikit
