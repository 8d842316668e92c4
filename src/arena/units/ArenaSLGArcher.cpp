/*
 * Drives an archer's attack: it walks to its fight point, shoots on arrival and then shoots again
 * each time the attack interval has passed. Each shot builds the bullet data from the current
 * target and the formation template and gives a projectile to the battle driver. The hit comes
 * back through a callback, which acts on the target the archer has at that moment.
 */
#include "arena/units/ArenaSLGArcher.h"

#include <string>

#include "arena/battle/ArenaSLGAction.h"
#include "arena/battle/ArenaSLGDriverRegistry.h"
#include "arena/battle/ArenaSLGUtil.h"
#include "arena/bullets/ArenaSLGProjectile.h"
#include "arena/formation/ArenaFormTemplate.h"
#include "arena/units/ArenaSLGBoss.h"
#include "core/Debuger.h"
#include "platform/engine/scene/Transform.h"

namespace ArenaSLG {

void ArenaSLGArcher::Init(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex) {
    ArenaSLGUnit::Init(formation, subFormationIndex, unitIndex);
    m_MoveSpeed = kArcherMoveSpeed;
    DrawRanFrame();
    if (m_IsMonster) {
        // These ids have to agree with the clips PlayRunAni and PlayAttackAni choose, because
        // m_AnimState is compared with them to avoid asking for a running clip again.
        m_RunAnim = static_cast<int>(EUnitAnim::Monster_Walk);
        m_AttackAnim = static_cast<int>(EUnitAnim::Monster_Attack);
    }
}

void ArenaSLGArcher::BeginAttack(std::shared_ptr<ArenaSLGAction> action) {
    ArenaSLGUnit::BeginAttack(std::move(action));
}

void ArenaSLGArcher::OnAttackUpdate(float deltaTime) {
    if (!TargetUnit()) return;
    if (DistanceTo(m_FightPt) > kFightPtReach) {
        Moving(m_FightPt, deltaTime);
        Rotating(m_FightPt, deltaTime);
        if (m_AnimState != m_RunAnim) PlayRunAni();
        // Measured again after the step, so the archer shoots in the very frame it arrives. The
        // timer then starts at 0, which puts the second shot a full interval later.
        if (DistanceTo(m_FightPt) <= kFightPtReach) {
            Fire();
            m_FireLastTime = 0;
        }
        // Time spent walking does not count towards the attack interval.
        return;
    }
    m_FireLastTime += deltaTime;
    if (m_AttackCD < m_FireLastTime) {
        Fire();
        // Subtracting keeps the overshoot: with an interval of 1 and a timer of 1.05, the next
        // shot starts from 0.05, so late frames do not slow the average rate. At most one arrow
        // leaves per frame.
        m_FireLastTime -= m_AttackCD;
    }
}

void ArenaSLGArcher::Fire() {
    // Comes before the target check, so the attack clip is requested even when no arrow can be
    // fired.
    if (m_AnimState != m_AttackAnim) PlayAttackAni();
    ArenaSLGUnit* target = TargetUnit();
    if (!target || !target->IsLive()) {
        if (ArenaSLGUtil::LogEnable)
            Debuger::LogError("Target Formation = " + std::to_string(m_AtkAction ? m_AtkAction->UnitId : 0) +
                              ", FindTargetError!!!");
        return;
    }
    IArenaSLGDriver* driver = ArenaSLGDriverRegistry::GetInstance();
    ArenaFormTemplate* cfg = Template();
    if (!driver) return;
    transform().LookAt(target->transform().position());
    ArenaSLGBulletData bullet;
    bullet.BulletPrefabPath = ArenaSLGUtil::kArcherBulletPrefabName;
    bullet.BulletType = EBullet::Bullet;
    bullet.StartPos = transform().position();
    if (dynamic_cast<ArenaSLGBoss*>(target)) {
        // A boss is aimed at through a raised point and no transform is passed; other units give
        // their position together with their transform.
        bullet.TargetPos = target->GetBulletPosi();
    } else {
        bullet.TargetPos = target->transform().position();
        bullet.TargetTF = &target->transform();
    }
    bullet.Speed = cfg ? cfg->BulletSpeed : 0;
    bullet.ParentTF = &transform();
    bullet.ArcHeightRate = cfg ? cfg->BulletHeightRate : 0;
    // The arrow can still be flying when the archer is gone. The Ref then yields null and the hit
    // is ignored, where a captured this would dangle.
    platform::engine::Ref<ArenaSLGArcher> self(this);
    bullet.HitCallBack = HitDelegate::FromCallable([self](platform::engine::Vector3 pos) {
        if (ArenaSLGArcher* archer = self.Get()) archer->OnHit(pos);
    });
    auto arrow = std::make_shared<ArenaSLGProjectile>();
    arrow->Init(bullet);
    driver->AddBullet(arrow);
}

void ArenaSLGArcher::OnHit(const Vector3& /*pos*/) {
    ArenaSLGUnit* target = TargetUnit();
    // The target may have died or been cleared during the flight, so it is checked again here.
    if (target && target->IsLive()) HurtTarget(0, false);
}

void ArenaSLGArcher::PlayIdleAni() { ChangeAnimState(SoldierClip(EUnitAnim::Idle, EUnitAnim::Monster_Idle)); }
void ArenaSLGArcher::PlayRunAni() { ChangeAnimState(SoldierClip(EUnitAnim::Run, EUnitAnim::Monster_Walk)); }
void ArenaSLGArcher::PlayAttackAni() { ChangeAnimState(SoldierClip(EUnitAnim::Attack, EUnitAnim::Monster_Attack)); }
// Both model kinds shrink after the length of clip 2.
void ArenaSLGArcher::PlayDeadAni() {
    PlayDeathClip(SoldierClip(EUnitAnim::Dead, EUnitAnim::Monster_Dead), static_cast<int>(EUnitAnim::Monster_Dead));
}
void ArenaSLGArcher::PlayVictoryAni() { ChangeAnimState(SoldierClip(EUnitAnim::Victory, EUnitAnim::Monster_Idle)); }

}  // namespace ArenaSLG
