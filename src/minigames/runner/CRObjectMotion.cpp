/*
 * Runs an obstacle from its authored settings. Init clears what an earlier run left, puts the pose
 * back, then starts the blinking, the spin, the two transform loops and the sound; Release ends
 * them again. The tweens are not stored, so they are ended through the transform they act on.
 * Blinking is a chain of timers: SwitchColliderActive flips the state and registers its own next
 * call.
 */
#include "minigames/runner/CRObjectMotion.h"

#include <cmath>

#include "core/timers/Timer.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/Transform.h"
#include "platform/tween/LoopedTween.h"
#include "platform/tween/TweenManager.h"
#include "world/audio/AudioManager.h"

using platform::engine::Collider;
using platform::engine::Vector3;
using platform::tween::Ease;
using platform::tween::LoopedTween;
using platform::tween::LoopType;

namespace CR {

namespace {
constexpr float kEpsilon = 1e-6f;

// Compares the squared length, so a vector shorter than about 0.00001 counts as zero.
bool IsZero(const Vector3& v) { return glm::dot(v, v) < 1e-10f; }

// One looping change of a transform value: back and forth over turnBackTime seconds when the
// shuttle is on and the time is usable, else onward by `speed` each second.
void StartLoop(std::function<Vector3()> get, std::function<void(const Vector3&)> set, platform::engine::Transform* t,
               const Vector3& restored, const Vector3& speed, bool shuttle, float turnBackTime) {
    if (IsZero(speed)) return;
    const bool backAndForth = shuttle && std::abs(turnBackTime) >= kEpsilon;
    // With a start of 2, a speed of 3 and a turn-back time of 2, the shuttle swings between 2 and
    // 8, two seconds each way. Without the shuttle, each one-second loop adds 3: 2, 5, 8 and
    // onward.
    auto tween = backAndForth ? LoopedTween::Vector3To(std::move(get), std::move(set), restored + speed * turnBackTime,
                                                       turnBackTime, -1, LoopType::Yoyo)
                              : LoopedTween::Vector3To(std::move(get), std::move(set), restored + speed, 1, -1,
                                                       LoopType::Incremental);
    // KillTweens looks tweens up by this transform; the getter and setter hold a bare pointer to
    // it, so the loop must not outlive it.
    tween->SetTarget(t);
    tween->SetEase(Ease::Linear);
}
}  // namespace

void CRObjectMotion::RestoreInitialPose() {
    auto& t = transform();
    t.SetLocalPosition(initialPos);
    t.SetLocalEulerAngles(initialEuler);
    t.SetLocalScale(initialScale);
}

void CRObjectMotion::KillTweens() {
    // No tween service yet means no tweens (and none is made while the scene is torn down).
    if (auto* tweens = platform::engine::EngineService<platform::tween::TweenManager>::Find())
        tweens->Kill(static_cast<platform::engine::Object*>(&transform()), false);
}

void CRObjectMotion::UnregisterTimer() {
    if (activeTimer && timerService_) timerService_->UnRegister(activeTimer, false);
    activeTimer.reset();
}

void CRObjectMotion::StopSound() {
    if (audioTaskID == 0) return;
    if (auto* audio = AudioManager::Existing()) audio->StopAudio(audioTaskID);
}

void CRObjectMotion::Prepare() {
    RestoreInitialPose();
    if (autoStart) Init();
}

void CRObjectMotion::Init() {
    UnregisterTimer();
    SetColliderActive(true);
    KillTweens();
    RestoreInitialPose();
    StopSound();
    // The colliders were just switched on, so this first flip turns them off. With activeTime 2
    // and activeInterval 1, the obstacle is off for 1, then on for 2, and so on.
    if (activeTime > 0 && activeInterval > 0) SwitchColliderActive();
    auto* t = &transform();
    if (std::abs(angularSpeed) >= kEpsilon) {
        auto spin = LoopedTween::LocalRotate(t, Vector3(0, angularSpeed, 0), 1, -1, LoopType::Incremental,
                                             platform::tween::RotateMode::Fast);
        spin->SetEase(Ease::Linear);
    }
    // The loops take the current position and scale as their start, which is why the pose is
    // restored earlier.
    StartLoop([t] { return t->localPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, t,
              t->localPosition(), positionSpeed, canPositionShuttle, posTurnBackTime);
    StartLoop([t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, t, t->localScale(),
              scaleSpeed, canScaleShuttle, scaleTurnBackTime);
    if (soundConfigID > 0) {
        if (auto* audio = AudioManager::Instance()) audioTaskID = audio->PlayAudio(soundConfigID, nullptr, 0);
    }
}

void CRObjectMotion::Release() {
    KillTweens();
    UnregisterTimer();
    StopSound();
}

void CRObjectMotion::SetColliderActive(bool active) {
    for (auto* c : sceneObject()->GetComponentsInChildren<Collider>(false)) c->SetEnabled(active);
    if (activeObject) activeObject->SetActive(active);
    isColliderActive = active;
}

void CRObjectMotion::SwitchColliderActive() {
    UnregisterTimer();
    if (activeTime <= 0 || activeInterval <= 0) return;
    SetColliderActive(!isColliderActive);
    Timer* timer = Timer::Instance();
    if (!timer) return;
    // The callback holds a checked reference, so a timer that fires after the component is gone
    // does nothing.
    platform::engine::Ref<CRObjectMotion> self(this);
    auto next = TimerCallBack::FromCallable([self](const std::vector<EventArg>&) {
        if (self) self->SwitchColliderActive();
    });
    timerService_ = timer;
    // The delay is picked after the flip and so measures the phase just entered.
    activeTimer = timer->Register(next, isColliderActive ? activeTime : activeInterval, 1, false);
}

}  // namespace CR
