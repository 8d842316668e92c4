#pragma once
#include "arena/bullets/ArenaSLGBulletBase.h"

namespace ArenaSLG {

// Arc flight along a quadratic curve from the start to the launch target, its control point
// raised in proportion to the distance.
class ArenaSLGProjectile : public ArenaSLGBulletBase {
public:
    void Init(const ArenaSLGBulletData& data) override;

    Vector3 m_ControlPos{0, 0, 0};

    void UpdateBullet(const Vector3& targetPos) override;
};

}  // namespace ArenaSLG
