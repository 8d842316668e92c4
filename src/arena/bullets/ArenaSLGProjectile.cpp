/*
 * Flies an object along a curved path: Init fixes the curve's control point once from the launch
 * data, and UpdateBullet places and turns the object for the current Progress().
 */
#include "arena/bullets/ArenaSLGProjectile.h"

#include "arena/battle/ArenaSLGUtil.h"

namespace ArenaSLG {

void ArenaSLGProjectile::Init(const ArenaSLGBulletData& data) {
    ArenaSLGBulletBase::Init(data);
    auto* go = m_Go.Get();
    if (!go) return;
    go->transform().SetRotation(platform::engine::Quaternion(1, 0, 0, 0));
    // With a rate of 0.5 and a 10-unit flight between points at height 0, the control point sits
    // at 5 and the arc peaks at 2.5.
    const float h = m_Data.ArcHeightRate > 0 ? m_Data.ArcHeightRate : ArenaSLGUtil::KProjectileHeightRate;
    const Vector3 mid = (m_Data.StartPos + m_Data.TargetPos) * 0.5f;
    const float length = glm::distance(m_Data.StartPos, m_Data.TargetPos);
    // The arc's height grows with the distance, not with the midpoint's own height.
    m_ControlPos = {mid.x, h * length, mid.z};
}

void ArenaSLGProjectile::UpdateBullet(const Vector3&) {
    auto* go = m_Go.Get();
    if (!go) return;
    const float t = Progress();
    const float u = 1 - t;
    const Vector3& p0 = m_Data.StartPos;
    const Vector3& p1 = m_ControlPos;
    const Vector3& p2 = m_Data.TargetPos;
    const Vector3 position = u * u * p0 + 2 * u * t * p1 + t * t * p2;
    const Vector3 direction = 2 * u * (p1 - p0) + 2 * t * (p2 - p1);
    go->transform().SetPosition(position);
    // A near-zero tangent has no direction to normalize, so the object keeps its last rotation.
    if (glm::dot(direction, direction) > 1e-12f) go->transform().LookAt(position + glm::normalize(direction));
}

}  // namespace ArenaSLG
