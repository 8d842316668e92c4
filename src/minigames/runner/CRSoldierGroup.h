#pragma once
#include <vector>

#include "minigames/runner/CREntity.h"
#include "minigames/runner/CRMoveTypes.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/templates/FieldUse.h"

namespace CR {

class Soldier;

// The crowd: its anchor body pulls the soldiers' joints; a rally moves the group (z) and its
// indicator (x) toward a point and the anchor follows the indicator; the physics runs while
// things move and switches itself off after a settling time; a root request re-parents the
// crowd onto a moving object once the physics is off.
class SoldierGroup : public Entity {
public:
    static constexpr float MIN_DIST = 0.1f;

    float ANCHOR_SPEED = 40;
    float PHYSICS_DELAY = 1;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("ANCHOR_SPEED", &SoldierGroup::ANCHOR_SPEED, Template | Copy);
        d.Field("PHYSICS_DELAY", &SoldierGroup::PHYSICS_DELAY, Template | Copy);
    }
    platform::engine::Ref<platform::engine::Transform> mAnchor;
    platform::engine::Ref<platform::engine::Transform> mIndicator;
    platform::engine::Ref<platform::engine::Rigidbody> mRB;
    std::vector<platform::engine::Ref<Soldier>> mSoldiers;
    int mRallyType = 0;
    platform::engine::Vector2 mRallyPoint{0, 0};
    platform::engine::Vector2 mRallyVelocity{0, 0};
    int mPhysicsState = 0;
    float mPhysicsTime = 0;
    int mRootState = 0;
    float mRootOffsetX = 0;
    float mRootOffsetZ = 0;

    platform::engine::Rigidbody* Rigidbody() const { return mRB.Get(); }

    void OnAwake() override;
    void OnUpdate() override;
    void Prepare() override;
    void Release() override;
    void SetRoot(platform::engine::Transform* root, float offsetX, float offsetZ) override;
    void ClearRoot() override;

    void SetAnchorConst(float value);
    void SetPhysicsConst(float value);
    void AttachSoldier(Soldier* soldier);
    void DetachSoldier(Soldier* soldier);
    void StartRally(int type, float x, float z, float speedX, float speedZ);
    void ModifyRally(float x, float z, float speedX, float speedZ);
    void StopRally(int type);
    void StartPhysics(bool delay);
    void StopPhysics();

    // One rally step on one axis; moved tells whether the value changed (or reached its target).
    static float CalculateRally(float value, float target, float step, bool& moved);

private:
    void ProcessRoot();
    void ProcessRally();
    void ProcessPhysicsDelay();
    void SetSoldiersPhysics(bool enable);
};

}  // namespace CR
