/*
 * Fades a graphic in legs, each started by the completion of the one before while looping.
 * OnEnable stores the alpha to return to, PlayLeg swaps its two ends every time, and OnDisable
 * stops the current leg and puts the stored alpha back.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/uikit/Graphic.h"

namespace platform::tween {

void TweenAnimation::OnEnable() {
    auto* graphic = sceneObject()->GetComponent<uikit::Graphic>();
    if (!graphic) return;
    startAlpha_ = graphic->color().a;
    PlayLeg(endAlpha, startAlpha_);
}

void TweenAnimation::PlayLeg(float toAlpha, float backAlpha) {
    auto* graphic = sceneObject()->GetComponent<uikit::Graphic>();
    if (!graphic) return;
    auto leg = Tweens::Fade(graphic, toAlpha, duration);
    leg->SetUpdate(ignoreTimeScale);
    // Held as a Ref, so the callback can notice that the component is gone.
    engine::Ref<TweenAnimation> self = this;
    leg->OnComplete([self, toAlpha, backAlpha] {
        if (TweenAnimation* anim = self.Get(); anim && anim->loop && anim->isActiveAndEnabled())
            anim->PlayLeg(backAlpha, toAlpha);
    });
    tween_ = leg;
}

void TweenAnimation::OnDisable() {
    if (!tween_) return;
    // Killed without completing, as a completion could start another leg.
    tween_->Kill();
    tween_.reset();
    if (auto* graphic = sceneObject()->GetComponent<uikit::Graphic>()) {
        auto c = graphic->color();
        // Without this the next OnEnable would take a half-faded alpha as its start.
        c.a = startAlpha_;
        graphic->SetColor(c);
    }
}

}  // namespace platform::tween
