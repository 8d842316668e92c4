#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/tween/TweenAnimation.h"
#include "ui/overlays/WarningTipType.h"

// The view of the warning overlay, on the root of "UI_Item/WarningTipPanel.prefab": a red
// and a blue pre-set animation, shown by type.
class WarningTipPanel : public platform::engine::Component {
public:
    platform::engine::Ref<platform::tween::TweenAnimation> m_red;
    platform::engine::Ref<platform::tween::TweenAnimation> m_blue;
    KDV::UI::WarningTipType warningType = KDV::UI::WarningTipType::None;

    // The type is set by the warning when it opens; scripts only read it.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("m_red", &WarningTipPanel::m_red, Authored);
        d.Field("m_blue", &WarningTipPanel::m_blue, Authored);
        d.Field("warningType", &WarningTipPanel::warningType, Authored | ReadOnly);
    }

    // Alternant shows both whatever `active` says; None and unknown kinds show neither.
    void SetActive(bool active);

private:
    static void Show(const platform::engine::Ref<platform::tween::TweenAnimation>& animation, bool shown);
};
