#pragma once
#include "core/MonoSingleton.h"
#include "platform/tween/AnimationCurve.h"

namespace KDV::UI {

// The eases of the pop-up animation, authored in the scene.
class UIAnimationCurve : public MonoSingleton<UIAnimationCurve> {
public:
    // A slight overshoot on the way in, a plain ease on the way out.
    platform::tween::AnimationCurve popupPanel_Enter{
        std::vector<platform::tween::Keyframe>{{0, 0, 0, 2}, {0.7f, 1.05f, 0, 0}, {1, 1, 0, 0}}};
    platform::tween::AnimationCurve popupPanel_Exit = platform::tween::AnimationCurve::EaseInOut(0, 0, 1, 1);
};

}  // namespace KDV::UI
