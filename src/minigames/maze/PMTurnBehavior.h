#pragma once
#include "minigames/maze/PMBehavior.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Transform.h"

namespace PM {

// Turns the entity's forward on the ground plane toward a direction at a steady angular
// speed; the forward's vertical part stays.
class TurnBehavior : public Behavior {
public:
    TurnBehavior() : Behavior(BehaviorType::Turn) {}

    // `speed` in degrees per second.
    void SetData(const platform::engine::Vector3& dir, float speed, OnFinishCallback onFinish);
    bool Tick(float dt) override;
    bool TargetLost() const override { return !Entity() || !m_Trans; }

    platform::engine::Ref<platform::engine::Transform> m_Trans;
    platform::engine::Vector3 _startdir{0, 0, 0};
    platform::engine::Vector3 _destdir{0, 0, 0};
    float _totaltime = 0;
    float _timepassed = 0;
};

}  // namespace PM
