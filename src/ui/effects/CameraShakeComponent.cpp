/*
 * Counts the running shakes so that overlapping ones share one rest position. The three-argument
 * PlayShake stores its values in the fields, where they remain for later calls without arguments.
 */
#include "ui/effects/CameraShakeComponent.h"

#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Transform.h"
#include "platform/tween/ShakeTween.h"

namespace {
constexpr float kShakeRandomness = 90;
}

void CameraShakeComponent::PlayShake(float _time, float _shakeRange, int _vibrato) {
    time = _time;
    shakeRange = _shakeRange;
    vibrato = _vibrato;
    PlayShake();
}

void CameraShakeComponent::PlayShake() {
    // Saved for the first shake alone; a second one starting midway would record a displaced
    // position.
    if (shakingCount++ == 0) initPosition = transform().position();
    auto tween = platform::tween::ShakeTween::ShakePosition(&transform(), time, shakeRange, vibrato, kShakeRandomness,
                                                            false, true);
    platform::engine::Ref<CameraShakeComponent> self(this);
    tween->OnComplete([self] {
        if (auto* live = self.Get()) live->OnShakeComplete();
    });
}

void CameraShakeComponent::OnShakeComplete() {
    // With two shakes running, the first end takes the count from 2 to 1 and moves nothing; the
    // second restores the position.
    if (shakingCount-- == 1) transform().SetPosition(initPosition);
}
