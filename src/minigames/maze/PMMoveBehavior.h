#pragma once
#include "minigames/maze/PMBehavior.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Transform.h"

namespace PM {

// Moves a transform on the ground plane toward a point at a steady speed; the height stays.
class MoveBehavior : public Behavior {
public:
    MoveBehavior() : Behavior(BehaviorType::Move) {}

    // Moves the entity's transform, or its parent with moveParent; `local` picks local
    // coordinates instead of world ones.
    void SetData(const platform::engine::Vector3& dest, float speed, OnFinishCallback onFinish, bool local,
                 bool moveParent);
    bool Tick(float dt) override;
    bool TargetLost() const override { return !Entity() || !m_Trans; }

    platform::engine::Ref<platform::engine::Transform> m_Trans;
    platform::engine::Vector3 m_vDest{0, 0, 0};
    platform::engine::Vector3 m_vDir{0, 0, 0};
    float m_fSpeed = 0;
    float m_fDist = 0;
    bool m_bLocal = false;

private:
    void Arrive(platform::engine::Transform& t) const;
};

}  // namespace PM
