#pragma once
#include <string>

#include "arena/bullets/EBullet.h"
#include "core/events/Delegate.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Transform.h"

namespace ArenaSLG {

// Called with the point where a flight ended.
using HitDelegate = Delegate<platform::engine::Vector3>;

// Launch data of a bullet, copied into it.
struct ArenaSLGBulletData {
    std::string BulletPrefabPath;  // entry of the bullet pool whose object is flown
    EBullet BulletType = EBullet::Bullet;
    platform::engine::Vector3 StartPos{0, 0, 0};
    platform::engine::Vector3 TargetPos{0, 0, 0};
    platform::engine::Ref<platform::engine::Transform> TargetTF;  // followed target, or none
    float Speed = 0;                                              // fixes the flight time once
    platform::engine::Ref<platform::engine::Transform> ParentTF;
    float ArcHeightRate = 0;  // 0 or below: the default arc height
    HitDelegate HitCallBack;
};

}  // namespace ArenaSLG
