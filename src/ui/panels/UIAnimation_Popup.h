#pragma once
#include <vector>

#include "platform/engine/templates/FieldUse.h"
#include "platform/tween/Tween.h"
#include "ui/panels/UIAnimationBase.h"

namespace KDV::UI {

// The pop-up animation: the first child (the backdrop's raw image) fades, the second child
// (the body) scales and fades.
class UIAnimation_Popup : public UIAnimationBase {
public:
    static constexpr float animationTime = 0.25f;
    static constexpr float blurAnimTime = 0.2f;
    static constexpr float animCloseTime = 0.15f;
    Callback callback;

    template <class D>
    static void DescribeFields(D&) {}

    void DoEnterAnimation(Callback cb) override;
    void DoExitAnimation(Callback cb) override;
    void OnDestroy() override { KillRunning(); }

private:
    void OnCallback();
    void KillRunning();
    std::vector<platform::tween::TweenPtr> running_;
};

}  // namespace KDV::UI
