#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/math/MathTypes.h"

// Shakes its object's position with a tween and puts the object back where it was once the
// last of several overlapping shakes has ended.
class CameraShakeComponent : public platform::engine::Component {
public:
    float time = 1;
    float shakeRange = 1;
    int vibrato = 10;
    int shakingCount = 0;
    platform::engine::Vector3 initPosition{0, 0, 0};

    void PlayShake();
    void PlayShake(float _time, float _shakeRange, int _vibrato);

private:
    void OnShakeComplete();
};
