#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/tween/Tween.h"

namespace platform::tween {

// A tween set up in a template: while its object is active it fades the object's graphic
// from its own alpha to `endAlpha` over `duration` seconds, back and forth when `loop`.
class TweenAnimation : public engine::Component {
public:
    float duration = 1;
    float endAlpha = 0;
    bool loop = true;
    bool ignoreTimeScale = false;

    template <class D>
    static void DescribeFields(D& d) {
        using enum engine::FieldUse;
        d.Field("duration", &TweenAnimation::duration, Template | Copy);
        d.Field("endAlpha", &TweenAnimation::endAlpha, Template | Copy);
        d.Field("loop", &TweenAnimation::loop, Template | Copy);
        d.Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale, Template | Copy);
    }

    void OnEnable() override;
    void OnDisable() override;

    bool isPlaying() const { return tween_ && tween_->IsActive(); }

private:
    void PlayLeg(float toAlpha, float backAlpha);

    TweenPtr tween_;
    float startAlpha_ = 1;
};

}  // namespace platform::tween
