#pragma once
#include <functional>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace PR {

// A monster-game walker: walks in local space toward its target, reports once when it crosses
// its attack line, and when dying slides to its target, reports once and parks for reuse.
class PRMonster : public platform::engine::Component {
public:
    using Callback = std::function<void()>;

    static bool CodeSign() { return _codeSign; }

    void SetWaitReUse(bool value) { _waitReUse = value; }
    void SetIsDie(bool value) { _die = value; }
    void SetMoveSpeed(float speed) { _moveSpeed = speed; }
    void SetDieCallBack(Callback callback) { _dieCallBack = std::move(callback); }
    void SetMoveCallBack(Callback callback) { _moveCallBack = std::move(callback); }
    void SetTargetPosition(float x, float y, float z) { _targetPos = {x, y, z}; }
    void SetAttackPosZ(float z) { _attackPosZ = z; }

    void Update() override;

    static inline bool _codeSign = false;
    bool _waitReUse = false;
    bool _die = false;
    platform::engine::Vector3 _targetPos{0, 0, 0};
    float _moveSpeed = 0;
    float _attackPosZ = 0;
    Callback _dieCallBack;
    Callback _moveCallBack;

    // Callbacks and the walk belong to one use: templates and copies carry the settings only.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("_moveSpeed", &PRMonster::_moveSpeed, Template | Copy);
        d.Field("_attackPosZ", &PRMonster::_attackPosZ, Template | Copy);
    }

private:
    static constexpr float kArrived = 1e-4f;
    bool HasTarget() const;
    bool AtTarget() const;
    void StepTowardTarget();
    void Park();
    void WalkAlive();
};

}  // namespace PR
