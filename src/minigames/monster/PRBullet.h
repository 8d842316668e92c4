#pragma once
#include <functional>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/FieldUse.h"

namespace PR {

// A homing bullet: flies in local space toward its monster, turning toward it, and reports
// when it comes within its radius. It stays ended until the scripts reset it.
class PRBullet : public platform::engine::Component {
public:
    using Callback = std::function<void()>;

    void SetIsEnd(bool value) { _isEnd = value; }
    void SetMoveSpeed(float speed) { m_moveSpeed = speed; }
    void SetBulletRadius(float radius) { _bulletRadius = radius; }
    void SetActivePosZ(float z) { activePosZ = z; }
    void SetMonsterTransform(platform::engine::Transform* monster) { _monsterTrans = monster; }
    void SetBulletEndCallback(Callback callback) { _bulletEndCallBack = std::move(callback); }
    // Faces the monster at once.
    void SetBulletRotate();

    void Update() override;

    bool _isEnd = false;
    platform::engine::Ref<platform::engine::Transform> _monsterTrans;
    float m_moveSpeed = 0;
    float _rotateSpeed = 50;
    float _bulletRadius = 0;
    float activePosZ = 0;
    Callback _bulletEndCallBack;

    // Callbacks and the monster handle belong to one use: templates and copies carry the settings only.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("m_moveSpeed", &PRBullet::m_moveSpeed, Template | Copy);
        d.Field("_rotateSpeed", &PRBullet::_rotateSpeed, Authored);
        d.Field("_bulletRadius", &PRBullet::_bulletRadius, Template | Copy);
        d.Field("activePosZ", &PRBullet::activePosZ, Template | Copy);
    }
};

}  // namespace PR
