/*
 * Shakes the battle camera through its shake component, with a fixed strength and vibrato.
 */
#include "arena/skills/EventCameraShake.h"

#include "arena/battle/ArenaSLGDriverRegistry.h"
#include "arena/camera/ArenaSLGCamera.h"

namespace ArenaSLG::Skill::Event {

namespace {
constexpr float kShakeStrength = 0.3f;
constexpr int kShakeVibrato = 300;
}  // namespace

void EventCameraShake::OnInit() {
    mEventData.SetBaseData(Data());
    mEventData.ShakeId = Data().cameraShake;
}

void EventCameraShake::OnStart() {
    IArenaSLGDriver* driver = ArenaSLGDriverRegistry::GetInstance();
    ArenaSLGCamera* camera = driver ? driver->SLGCamera() : nullptr;
    CameraShakeComponent* shake = camera ? camera->ShakeComp.Get() : nullptr;
    // The length is end minus start: a record from 0.5 to 1.25 shakes for 0.75. Without a driver,
    // camera or shake component nothing happens.
    if (shake) shake->PlayShake(mEventData.intervalTimer(), kShakeStrength, kShakeVibrato);
}

}  // namespace ArenaSLG::Skill::Event
