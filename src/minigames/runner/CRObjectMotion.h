#pragma once
#include <cstdint>
#include <memory>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/FieldUse.h"

class Timer;
class TimerData;

namespace CR {

// An obstacle of a level block: looping moves, scaling and spinning, colliders that blink on
// and off (with an object shown while they are on) and a sound while it runs.
class CRObjectMotion : public platform::engine::Component {
public:
    bool autoStart = false;
    platform::engine::Vector3 initialPos{0, 0, 0};
    platform::engine::Vector3 initialEuler{0, 0, 0};
    platform::engine::Vector3 initialScale{1, 1, 1};
    float activeTime = 0;
    float activeInterval = 0;
    platform::engine::Ref<platform::engine::SceneObject> activeObject;
    platform::engine::Vector3 positionSpeed{0, 0, 0};
    bool canPositionShuttle = false;
    float posTurnBackTime = 0;
    platform::engine::Vector3 scaleSpeed{0, 0, 0};
    bool canScaleShuttle = false;
    float scaleTurnBackTime = 0;
    float angularSpeed = 0;
    int soundConfigID = 0;

    // The level settings; the timers and the sound under way are run state.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("autoStart", &CRObjectMotion::autoStart, Authored);
        d.Field("initialPos", &CRObjectMotion::initialPos, Authored);
        d.Field("initialEuler", &CRObjectMotion::initialEuler, Authored);
        d.Field("initialScale", &CRObjectMotion::initialScale, Authored);
        d.Field("activeTime", &CRObjectMotion::activeTime, Authored);
        d.Field("activeInterval", &CRObjectMotion::activeInterval, Authored);
        d.Field("activeObject", &CRObjectMotion::activeObject, Authored);
        d.Field("positionSpeed", &CRObjectMotion::positionSpeed, Authored);
        d.Field("canPositionShuttle", &CRObjectMotion::canPositionShuttle, Authored);
        d.Field("posTurnBackTime", &CRObjectMotion::posTurnBackTime, Authored);
        d.Field("scaleSpeed", &CRObjectMotion::scaleSpeed, Authored);
        d.Field("canScaleShuttle", &CRObjectMotion::canScaleShuttle, Authored);
        d.Field("scaleTurnBackTime", &CRObjectMotion::scaleTurnBackTime, Authored);
        d.Field("angularSpeed", &CRObjectMotion::angularSpeed, Authored);
        d.Field("soundConfigID", &CRObjectMotion::soundConfigID, Authored);
    }

    bool isColliderActive = true;
    std::shared_ptr<TimerData> activeTimer;
    uint32_t audioTaskID = 0;

    void Prepare();
    void Init();
    void Release();
    void SetColliderActive(bool active);
    void SwitchColliderActive();

    void OnDestroy() override { Release(); }

private:
    void RestoreInitialPose();
    void KillTweens();
    void UnregisterTimer();
    void StopSound();
    // Where the blink timer lives: the timer service it was registered with.
    platform::engine::Ref<Timer> timerService_;
};

}  // namespace CR
