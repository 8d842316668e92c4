/*
 * Maps the warning type to which of the two animation objects are active. Each case sets both
 * objects, so switching from Blue to Red also hides the blue one.
 */
#include "ui/overlays/WarningTipPanel.h"

#include "platform/engine/scene/SceneObject.h"

using KDV::UI::WarningTipType;

void WarningTipPanel::SetActive(bool active) {
    switch (warningType) {
        case WarningTipType::Blue:
            Show(m_blue, active);
            Show(m_red, false);
            break;
        case WarningTipType::Red:
            Show(m_blue, false);
            Show(m_red, active);
            break;
        case WarningTipType::Alternant:
            Show(m_blue, true);
            Show(m_red, true);
            break;
        default:
            Show(m_blue, false);
            Show(m_red, false);
            break;
    }
}

void WarningTipPanel::Show(const platform::engine::Ref<platform::tween::TweenAnimation>& animation, bool shown) {
    // An unset or destroyed animation is skipped.
    if (auto* anim = animation.Get()) anim->sceneObject()->SetActive(shown);
}
