#pragma once
#include "arena/bullets/ArenaSLGBulletData.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"

namespace ArenaSLG {

// A flown object borrowed from the bullet pool, carried from its start to its target in a
// time fixed at launch; the shooter hears where it arrived. Advanced by the battle driver.
class ArenaSLGBulletBase {
public:
    using Vector3 = platform::engine::Vector3;

    virtual ~ArenaSLGBulletBase() = default;

    virtual void Init(const ArenaSLGBulletData& data);
    virtual void Update(float deltaTime);
    // Completes a bullet whose time is up: the object back to the pool, then the callback.
    bool CheckFinish();
    bool IsFinish() const { return m_MoveTotalTime <= m_DeltaTime; }
    Vector3 GetTargetPos() const;
    // Places the flown object for the time flown so far.
    virtual void UpdateBullet(const Vector3& targetPos) = 0;

    ArenaSLGBulletData m_Data;
    float m_MoveTotalTime = 0;
    float m_DeltaTime = 0;
    platform::engine::Ref<platform::engine::SceneObject> m_Go;

protected:
    // Share of the flight done, 0..1.
    float Progress() const;

private:
    void OnFinish();
    bool completed_ = false;
};

}  // namespace ArenaSLG
