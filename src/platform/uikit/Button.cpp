/*
 * Turns a pointer click into onClick, dropping it while the button is not interactable.
 */
#include "platform/uikit/Button.h"

namespace platform::uikit {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace platform::uikit
