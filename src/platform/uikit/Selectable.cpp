/*
 * Combines a control's own switch, its active state and its groups' setting.
 */
#include "platform/uikit/Selectable.h"

#include "platform/uikit/CanvasGroup.h"

namespace platform::uikit {

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::EffectOn(sceneObject()).interactable;
}

}  // namespace platform::uikit
