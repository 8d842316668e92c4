/*
 * Flies one pooled bullet to its target and reports the hit. Init fixes the flight time and takes
 * an object from the pool, Update adds up time and leaves the placing to UpdateBullet, and
 * CheckFinish ends the flight. A followed target that moves bends the path but does not change the
 * flight time.
 */
#include "arena/bullets/ArenaSLGBulletBase.h"

#include <cmath>
#include <cstdio>

#include "arena/battle/ArenaSLGUtil.h"
#include "core/Debuger.h"
#include "core/PoolManager.h"

namespace ArenaSLG {

namespace {
std::string PointText(const platform::engine::Vector3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

bool SamePoint(const platform::engine::Vector3& a, const platform::engine::Vector3& b) {
    const platform::engine::Vector3 d = a - b;
    // Compares squared length, so points closer than 0.00001 count as the same.
    return glm::dot(d, d) < 1e-10f;
}
}  // namespace

ArenaSLGBulletBase::Vector3 ArenaSLGBulletBase::GetTargetPos() const {
    if (auto* followed = m_Data.TargetTF.Get()) return followed->position();
    return m_Data.TargetPos;
}

void ArenaSLGBulletBase::Init(const ArenaSLGBulletData& data) {
    if (SamePoint(data.StartPos, data.TargetPos)) {
        Debuger::LogError("[Error] 起始位置 " + PointText(data.StartPos) + " == 终点 " + PointText(data.TargetPos));
        return;
    }
    m_Data = data;
    // A distance of 20 at speed 10 takes 2 s.
    m_MoveTotalTime = m_Data.Speed > 0 ? glm::distance(m_Data.StartPos, GetTargetPos()) / m_Data.Speed : 0;
    // Written as a negation so that a NaN speed is caught too.
    if (!(m_Data.Speed > 0) || !std::isfinite(m_MoveTotalTime)) {
        // Without a usable speed the flight would never end: it arrives at once instead.
        Debuger::LogError("ArenaSLGBullet: speed " + std::to_string(m_Data.Speed) +
                          " gives no flight time; the bullet arrives at once");
        m_MoveTotalTime = 0;
    }
    auto* pooled = PoolManager::Instance()->Spawn(ArenaSLGUtil::kBulletPoolName, m_Data.BulletPrefabPath);
    if (!pooled) return;
    pooled->SetParent(m_Data.ParentTF.Get(), true);
    pooled->SetLocalScale({1, 1, 1});
    pooled->SetPosition(m_Data.StartPos);
    // Stays hidden until the first Update has placed it.
    pooled->sceneObject()->SetActive(false);
    m_Go = pooled->sceneObject();
}

void ArenaSLGBulletBase::Update(float deltaTime) {
    const Vector3 target = GetTargetPos();
    // Time is counted before the object check, so progress goes on even when the pool gave
    // nothing.
    m_DeltaTime += deltaTime;
    auto* go = m_Go.Get();
    if (!go) return;
    UpdateBullet(target);
    if (!go->activeSelf()) go->SetActive(true);
}

float ArenaSLGBulletBase::Progress() const {
    // A zero flight time counts as arrived and avoids the division.
    if (m_MoveTotalTime <= 0) return 1;
    return platform::engine::math::Clamp01(m_DeltaTime / m_MoveTotalTime);
}

bool ArenaSLGBulletBase::CheckFinish() {
    if (completed_) return true;
    if (!IsFinish()) return false;
    OnFinish();
    return true;
}

void ArenaSLGBulletBase::OnFinish() {
    // Set before the callback, so a CheckFinish made from inside it does not fire the hit again.
    completed_ = true;
    if (auto* go = m_Go.Get()) PoolManager::Instance()->Despawn(ArenaSLGUtil::kBulletPoolName, &go->transform());
    // The target is read again here, so a followed one is hit where it stands now.
    if (m_Data.HitCallBack) m_Data.HitCallBack(GetTargetPos());
    m_Go = nullptr;
}

}  // namespace ArenaSLG
