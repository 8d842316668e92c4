#pragma once
#include "arena/bullets/ArenaSLGBulletBase.h"

namespace ArenaSLG {

// Straight flight towards the current target point, facing where it goes.
class ArenaSLGBullet : public ArenaSLGBulletBase {
public:
    void UpdateBullet(const Vector3& targetPos) override;
};

}  // namespace ArenaSLG
