#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/tween/TweenAnimation.h"
#include "ui/overlays/WarningTipType.h"

// The view of the warning overlay, on the root of "UI_Item/WarningTipPanel.prefab": a red
// and a blue pre-set animation, shown by type.
class WarningTipPanel : public platform::engine::Component {
public:
    platform::engine::Ref<platform::tween::TweenAnimation> m_red;
    platform::engine::Ref<platform::tween::TweenAnimation> m_blue;
    KDV::UI::WarningTipType warningType = KDV::UI::WarningTipType::None;

    // Alternant shows both whatever `active` says; None and unknown kinds show neither.
    void SetActive(bool active);

private:
    static void Show(const platform::engine::Ref<platform::tween::TweenAnimation>& animation, bool shown);
};
