/*
 * Runs a stationary siege weapon that picks a live target, turns to it and shoots, once when the
 * attack begins and then at every interval. A hit deals damage through the formation, shows a
 * pooled effect unless the target is a boss, and clears the target. The cleared target is what
 * makes the next shot choose again, so selecting a target always comes before firing. Bolts and
 * effect timers can outlast the weapon, so their callbacks hold Refs.
 */
#include "arena/units/ArenaSLGBallista.h"

#include <string>
#include <typeinfo>

#include "arena/battle/ArenaSLGAction.h"
#include "arena/battle/ArenaSLGDriverRegistry.h"
#include "arena/battle/ArenaSLGUtil.h"
#include "arena/bullets/ArenaSLGProjectile.h"
#include "arena/formation/ArenaFormTemplate.h"
#include "arena/formation/ArenaSLGFormation.h"
#include "arena/units/ArenaSLGBoss.h"
#include "core/Debuger.h"
#include "core/PoolManager.h"
#include "core/timers/Timer.h"
#include "platform/engine/math/LookRotation.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace ArenaSLG {

namespace {
constexpr float kBallistaScale = 1.5f;
// Offsets in world units: a ballista standing at height 0 releases its bolt at 0.5, and a boss at
// height 0 is aimed at 3.
const platform::engine::Vector3 kBoltStartLift{0, 0.5f, 0};
const platform::engine::Vector3 kBossAimLift{0, 3, 0};
}  // namespace

void ArenaSLGBallista::Init(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex) {
    ArenaSLGUnit::Init(formation, subFormationIndex, unitIndex);
    // Remembers the starting direction before any shot turns the weapon, so that going idle can
    // restore it.
    m_InitForward = transform().forward();
    m_IsCanMove = false;
    DrawRanFrame();
    m_MoveSpeed = ArenaSLGUtil::kBallistaMoveSpeed * ArenaSLGUtil::kClientTimeScale;
    transform().SetLocalScale({kBallistaScale, kBallistaScale, kBallistaScale});
}

void ArenaSLGBallista::OnEnterIdleState() {
    ArenaSLGUnit::OnEnterIdleState();
    transform().SetRotation(Game::LookRotation(m_InitForward));
}

void ArenaSLGBallista::BeginAttack(std::shared_ptr<ArenaSLGAction> action) {
    ArenaSLGUnit::BeginAttack(std::move(action));
    // The argument was moved into the base call and is empty now, so the action is read from
    // m_AtkAction.
    FindTarget(m_AtkAction.get());
    Fire();
}

void ArenaSLGBallista::OnAttackUpdate(float deltaTime) {
    m_FireLastTime += deltaTime;
    if (m_AttackCD < m_FireLastTime) {
        FindTarget(m_AtkAction.get());
        Fire();
        // Carries the overshoot on: an interval of 2 reached at 2.1 leaves 0.1 for the next shot.
        m_FireLastTime -= m_AttackCD;
    }
}

void ArenaSLGBallista::FindTarget(const ArenaSLGAction* action) {
    ArenaSLGUnit* target = TargetUnit();
    // A live target is kept, so a new one is drawn only after a hit cleared the old one or it
    // died. Without an action there is no formation to choose from, and the target stays as it is.
    if ((target && target->IsLive()) || !action) return;
    target = ArenaSLGUtil::RanGetLiveUnit(action->TargetUnitId);
    SetTargetUnit(target);
    // The draw may yield null. The cast then gives null too, the flag becomes false, and Fire
    // returns at its first check.
    mTargetIsBoss = dynamic_cast<ArenaSLGBoss*>(target) != nullptr;
}

void ArenaSLGBallista::Fire() {
    ArenaSLGUnit* target = TargetUnit();
    if (!target) return;
    if (!target->IsLive()) {
        if (ArenaSLGUtil::LogEnable)
            Debuger::LogError("Target Formation = " + std::to_string(m_AtkAction ? m_AtkAction->UnitId : 0) +
                              ", FindTargetError!!!");
        return;
    }
    IArenaSLGDriver* driver = ArenaSLGDriverRegistry::GetInstance();
    if (!driver) return;
    ArenaFormTemplate* cfg = Template();
    transform().LookAt(target->transform().position());
    ArenaSLGBulletData bolt;
    bolt.BulletPrefabPath = ArenaSLGUtil::kBallistaBulletPrefabName;
    bolt.BulletType = EBullet::Projectile;
    bolt.StartPos = transform().position() + kBoltStartLift;
    if (mTargetIsBoss) {
        // The boss gets a fixed raised point and no transform, unlike the soldiers below.
        bolt.TargetPos = target->transform().position() + kBossAimLift;
    } else {
        if (ArenaSLGUtil::LogEnable) {
            ArenaSLGUnit* aimedAt = target->TargetUnit();
            Debuger::Log("cs Fire: " + std::string(aimedAt ? aimedAt->sceneObject()->name() : "null") + ", " +
                         typeid(*target).name());
        }
        bolt.TargetPos = target->transform().position();
        bolt.TargetTF = &target->transform();
    }
    bolt.Speed = cfg ? cfg->BulletSpeed : 0;
    // Passes the weapon's parent instead of the weapon itself, which is scaled by 1.5 and turns
    // with each shot.
    bolt.ParentTF = transform().parent();
    bolt.ArcHeightRate = cfg ? cfg->BulletHeightRate : 0;
    platform::engine::Ref<ArenaSLGBallista> self(this);
    bolt.HitCallBack = HitDelegate::FromCallable([self](platform::engine::Vector3 pos) {
        if (ArenaSLGBallista* ballista = self.Get()) ballista->OnHit(pos);
    });
    auto flight = std::make_shared<ArenaSLGProjectile>();
    flight->Init(bolt);
    driver->AddBullet(flight);
}

void ArenaSLGBallista::OnHit(const Vector3& pos) {
    // Damage goes to the target held at the moment of impact, so this has to run before the target
    // is cleared at the end. It does not depend on the pool or the effect.
    if (ArenaSLGFormation* formation = Formation()) formation->FireDamage(TargetUnit());
    if (!mTargetIsBoss) {
        PoolManager* pools = PoolManager::Instance();
        platform::engine::Transform* hit =
            pools ? pools->Spawn(ArenaSLGUtil::kBulletPoolName, ArenaSLGUtil::kBallistaBulletHitPrefabName) : nullptr;
        if (hit) {
            hit->SetParent(transform().parent(), true);
            // Scale and position are set after the parent change, so that change cannot disturb
            // them.
            hit->SetLocalScale({1, 1, 1});
            hit->SetPosition(pos);
            auto* particles = hit->sceneObject()->GetComponent<platform::engine::ParticleSystem>();
            // An effect without a particle system gets a duration of 0 and is handed to the timer
            // all the same.
            const float duration = particles ? particles->main.duration : 0;
            platform::engine::Ref<ArenaSLGBallista> self(this);
            // Either object may be destroyed before the timer fires; the Refs then give null,
            // which OnParticleFinish accepts for the effect.
            platform::engine::Ref<platform::engine::Transform> effect(hit);
            if (Timer* timer = Timer::Instance()) {
                timer->Register(TimerCallBack::FromCallable([self, effect](const std::vector<EventArg>&) {
                                    if (ArenaSLGBallista* ballista = self.Get())
                                        ballista->OnParticleFinish(effect.Get());
                                }),
                                duration, 1);
            }
        }
    }
    // Makes the next FindTarget draw afresh, so successive shots can spread over the formation.
    // Both the damage and the boss flag above have been used by now.
    SetTargetUnit(nullptr);
}

void ArenaSLGBallista::OnParticleFinish(platform::engine::Transform* effect) {
    if (!effect) return;
    if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(ArenaSLGUtil::kBulletPoolName, effect);
}

}  // namespace ArenaSLG
