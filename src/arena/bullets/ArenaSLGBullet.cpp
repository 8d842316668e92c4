#include "arena/bullets/ArenaSLGBullet.h"

namespace ArenaSLG {

void ArenaSLGBullet::UpdateBullet(const Vector3& targetPos) {
    auto* go = m_Go.Get();
    if (!go) return;
    // The path bends towards where a followed target is now.
    const Vector3 q = platform::engine::math::Lerp(m_Data.StartPos, targetPos, Progress());
    go->transform().LookAt(q);
    go->transform().SetPosition(q);
}

}  // namespace ArenaSLG
