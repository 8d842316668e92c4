#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

// Shakes its object's position with a tween and puts the object back where it was once the
// last of several overlapping shakes has ended.
class CameraShakeComponent : public platform::engine::Component {
public:
    float time = 1;
    float shakeRange = 1;
    int vibrato = 10;
    int shakingCount = 0;
    platform::engine::Vector3 initPosition{0, 0, 0};

    // The running shakes are the scripts' to see, not the templates' or the copies'.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("time", &CameraShakeComponent::time, Authored);
        d.Field("shakeRange", &CameraShakeComponent::shakeRange, Authored);
        d.Field("vibrato", &CameraShakeComponent::vibrato, Authored);
        d.Field("shakingCount", &CameraShakeComponent::shakingCount, Script);
        d.Field("initPosition", &CameraShakeComponent::initPosition, Script);
    }

    void PlayShake();
    void PlayShake(float _time, float _shakeRange, int _vibrato);

private:
    void OnShakeComplete();
};
