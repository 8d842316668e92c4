/*
 * Runs one battle unit as a state machine: Init ties it to its formation, adds its components and
 * leaves it idle, orders such as MoveTo and BeginAttack then set m_UnitState, and Update reads
 * that state each frame to walk or to call the attack hook. Walking heads for m_TargetPos,
 * attacking for m_FightPt. ChangeAnimState records the current clip in m_AnimState, which the
 * melee code also reads to tell whether a strike has begun. Formation and target are looked up
 * through weak references, so callers handle nullptr.
 */
#include "arena/units/ArenaSLGUnit.h"

#include <glm/geometric.hpp>

#include "arena/battle/ArenaSLGUtil.h"
#include "arena/formation/ArenaFormTemplate.h"
#include "arena/formation/ArenaSLGFormation.h"
#include "arena/skills/UnitSkillComp.h"
#include "arena/skinning/GameObjectExtention_GPUSkinning.h"
#include "arena/units/GpuSkinAnimComp.h"
#include "arena/units/GpuSkinRenderComp.h"
#include "arena/units/HurtComp.h"
#include "arena/units/UnitEffectComp.h"
#include "assets/AssetManager.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/math/LookRotation.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace ArenaSLG {

using platform::engine::Vector3;

ArenaSLGUnit::ArenaSLGUnit()
    : m_RotateSpeed(ArenaSLGUtil::kUnitRotateSpeed), compMgr(std::make_unique<UnitCompManager>()) {}

ArenaSLGUnit::~ArenaSLGUnit() = default;

platform::engine::SceneObject* ArenaSLGUnit::UnitGameObject() const { return sceneObject(); }

Vector3 ArenaSLGUnit::GetBulletPosi() const { return transform().position(); }

void ArenaSLGUnit::PreInit() { transform().SetLocalScale({1, 1, 1}); }

void ArenaSLGUnit::Init(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex) {
    PreInit();
    // Comes before ReportUnit and Template, which both look through the formation bound here.
    SetUp(formation, subFormationIndex, unitIndex);
    const SlgBattleReportUnitData* unit = ReportUnit();
    // Decided before PlayIdleAni below, because kinds that use SoldierClip choose their clip by
    // this flag.
    m_IsMonster = unit && (unit->type == 1 || unit->type == 12);
    if (auto cfg = Template()) m_AttackCD = cfg->AttackCD;
    OnCompInit();
    m_UnitState = EUnitState::Idle;
    PlayIdleAni();
    m_Hatred = 1000;
}

void ArenaSLGUnit::Init(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex, bool isHero) {
    Init(formation, subFormationIndex, unitIndex);
    // Set after the inner Init, so OnCompInit and PlayIdleAni have already run with the earlier
    // value.
    m_IsHero = isHero;
}

// Bypasses the virtual Init, so what a kind does there, such as loading its strike effect, does
// not happen; OnCompInit and PlayIdleAni are still the kind's own.
void ArenaSLGUnit::InitPreview(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex, bool /*isHero*/,
                               bool isPreview) {
    PreInit();
    SetUp(formation, subFormationIndex, unitIndex);
    // A preview unit uses the soldier clips whatever type its report unit has.
    m_IsMonster = false;
    OnCompInit();
    m_UnitState = EUnitState::Idle;
    PlayIdleAni();
    m_Hatred = 1000;
    m_IsPreview = isPreview;
}

void ArenaSLGUnit::SetUp(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex) {
    BindFormation(formation);
    m_SubFormationIndex = subFormationIndex;
    m_UnitIndex = unitIndex;
    const SlgBattleReportUnitData* unit = ReportUnit();
    // Without a report unit the id counts as 0. For id 7, sub-formation 2 and unit 3 the index is
    // 700 + 20 + 3 = 723; ids stay distinct while both lower indices are below 10.
    const auto unitId = static_cast<uint32_t>(unit ? unit->unitId : 0);
    // Wrapping 32-bit arithmetic, as the index is a plain int.
    Index = static_cast<int>(unitId * 100u + static_cast<uint32_t>(subFormationIndex) * 10u +
                             static_cast<uint32_t>(unitIndex));
}

// Overrides need this base step: ChangeAnimState and HurtTarget work through the components added
// here.
void ArenaSLGUnit::OnCompInit() {
    platform::engine::SceneObject* self = sceneObject();
    compMgr->AddComponent<Comp::Base::GpuSkinAnimComp>()->Init(self);
    compMgr->AddComponent<Comp::Base::GpuSkinRenderComp>()->Init(self);
    compMgr->AddComponent<FunComp::Func::HurtComp>()->Init(this);
    compMgr->AddComponent<FunComp::Func::UnitEffectComp>()->mUnit = this;
    compMgr->AddComponent<FunComp::Func::UnitSkillComp>()->Init(this);
}

void ArenaSLGUnit::ChangeUnitState(EUnitState state) {
    if (state == EUnitState::Idle && m_UnitState != EUnitState::Idle) OnEnterIdleState();
}

void ArenaSLGUnit::PrepareBattle() {
    PlayVictoryAni();
    // Update has no branch for Prepare, so the unit stays in place until its next order.
    m_UnitState = EUnitState::Prepare;
}

void ArenaSLGUnit::MoveTo(const Vector3& pos, float /*duration*/, float speed) {
    // A unit that may not move drops the order whole and keeps its state, clip and old target.
    if (!m_IsCanMove) return;
    m_FormationPos = pos;
    // Keeps the unit's place in the ranks: formation position (10, 0, 5) with offset (1, 0, -2)
    // gives (11, 0, 3).
    m_TargetPos = pos + m_UnitLocalPos;
    m_MoveSpeed = speed;
    StartMove();
}

void ArenaSLGUnit::StartMove() {
    PlayRunAni();
    m_UnitState = EUnitState::Move;
}

void ArenaSLGUnit::OnEnterIdleState() {
    m_UnitState = EUnitState::Idle;
    PlayIdleAni();
}

void ArenaSLGUnit::EnterBattleFinish(bool isWin) {
    m_IsWin = isWin;
    m_UnitState = EUnitState::BattleFinish;
    if (isWin) {
        PlayVictoryAni();
        return;
    }
    PlayRunAni();
    const SlgBattleReportUnitData* unit = ReportUnit();
    m_TargetPos = LocalPosition() + ArenaSLGUtil::GetUnitFleeLocalPos(unit ? unit->side : 0);
    // Scales the speed left by the last MoveTo, so each further lost finish would scale it again.
    m_MoveSpeed *= ArenaSLGUtil::kFailFleeScaleSpeed;
}

void ArenaSLGUnit::FixedUpdate() { compMgr->FixedUpdate(platform::engine::Time::fixedDeltaTime()); }

// Starts no clip; the attack hook picks run or attack once it knows how far the fight point is.
void ArenaSLGUnit::BeginAttack(std::shared_ptr<ArenaSLGAction> action) {
    m_UnitState = EUnitState::Attack;
    m_AttackStartTime = platform::engine::Time::time();
    m_AtkAction = std::move(action);
}

void ArenaSLGUnit::OnAttackUpdate(float /*deltaTime*/) {}

void ArenaSLGUnit::PlayIdleAni() { ChangeAnimState(static_cast<int>(EUnitAnim::Idle)); }
void ArenaSLGUnit::PlayRunAni() { ChangeAnimState(static_cast<int>(EUnitAnim::Run)); }
void ArenaSLGUnit::PlayAttackAni() { ChangeAnimState(static_cast<int>(EUnitAnim::Attack)); }
void ArenaSLGUnit::PlayVictoryAni() { ChangeAnimState(static_cast<int>(EUnitAnim::Victory)); }

void ArenaSLGUnit::PlayDeadAni() {
    const int clip = static_cast<int>(EUnitAnim::Dead);
    PlayDeathClip(clip, clip);
}

void ArenaSLGUnit::PlayDeathClip(int clip, int lengthClip) {
    ChangeAnimState(clip);
    const float delay = ClipLength(lengthClip);
    // With no known length no shrink is scheduled, and the model keeps its scale.
    if (delay > 0) DoDead(delay);
}

void ArenaSLGUnit::DoDead(float t) {
    // The callback runs t seconds later, when the unit may be destroyed, so it holds a weak
    // reference instead of this.
    platform::engine::Ref<ArenaSLGUnit> self(this);
    auto sequence = platform::tween::Tweens::MakeSequence();
    sequence->AppendInterval(t);
    sequence->AppendCallback([self] {
        if (ArenaSLGUnit* unit = self.Get()) unit->transform().SetLocalScale({0, 0, 0});
    });
}

void ArenaSLGUnit::ChangeAnimState(int index) {
    if (auto anim = compMgr->UnitAnimComp()) anim->Play(index, 1, 0);
    // Remembered even without an animation component, so the clip comparisons in the attack code
    // still work.
    m_AnimState = index;
}

void ArenaSLGUnit::OnDeath() {
    m_IsLive = false;
    m_UnitState = EUnitState::Dead;
    PlayDeadAni();
}

bool ArenaSLGUnit::IsNeedFindTarget() const {
    ArenaSLGUnit* target = TargetUnit();
    // Relies on the declaration order of EUnitState: a target that still exists is given up only
    // when its state comes after Attack and it is no longer live.
    return !target || (target->m_UnitState > EUnitState::Attack && !target->m_IsLive);
}

void ArenaSLGUnit::Update() {
    const float dt = platform::engine::Time::deltaTime();
    // Comes before the live check, so the components of a dead unit are still updated.
    compMgr->Update(dt);
    // A component may have ended the battle and the unit with it.
    if (!m_IsLive || IsDestroyed()) return;
    // A losing unit flees by the same walk as a move order; a winner stays where it is.
    if (m_UnitState == EUnitState::Move || (m_UnitState == EUnitState::BattleFinish && !m_IsWin)) OnMoveUpdate(dt);
    else if (m_UnitState == EUnitState::Attack) OnAttackUpdate(dt);
}

void ArenaSLGUnit::OnMoveUpdate(float deltaTime) {
    // Arrival is a tolerance, with no snap to the exact target; a fleeing unit also ends up idle
    // here.
    if (DistanceTo(m_TargetPos) < ArenaSLGUtil::kUnitReachError) {
        OnEnterIdleState();
        if (m_IsPreview) {
            const SlgBattleReportUnitData* unit = ReportUnit();
            transform().SetLocalEulerAngles(ArenaSLGUtil::GetTeamAngle(unit ? unit->side : 0));
        }
        return;
    }
    Moving(m_TargetPos, deltaTime);
    Rotating(m_TargetPos, deltaTime);
}

void ArenaSLGUnit::Moving(const Vector3& p, float deltaTime) {
    transform().SetLocalPosition(platform::engine::math::MoveTowards(LocalPosition(), p, m_MoveSpeed * deltaTime));
}

void ArenaSLGUnit::Rotating(const Vector3& p, float deltaTime) {
    const Vector3 d = p - LocalPosition();
    // Moving runs first and may land exactly on p, which leaves no direction to look along.
    if (d == Vector3(0, 0, 0)) return;
    // The share of the turn made this frame: a speed of 10 over 0.02 s gives 0.2, and a long frame
    // is capped at the full turn.
    const float t = platform::engine::math::Clamp01(m_RotateSpeed * deltaTime);
    // A linear blend of two rotations loses unit length, hence the normalize.
    transform().SetLocalRotation(glm::normalize(glm::lerp(transform().localRotation(), Game::LookRotation(d), t)));
}

void ArenaSLGUnit::SetRotate(const Vector3& p) {
    const Vector3 d = p - LocalPosition();
    if (d == Vector3(0, 0, 0)) return;
    transform().SetLocalRotation(Game::LookRotation(d));
}

float ArenaSLGUnit::DistanceTo(const Vector3& p) const { return glm::distance(LocalPosition(), p); }

Vector3 ArenaSLGUnit::LocalPosition() const { return transform().localPosition(); }

bool ArenaSLGUnit::ApproachFightPt(int runClip, float deltaTime) {
    // So small a reach works because MoveTowards ends on the point instead of stepping over it.
    // The frame that arrives still returns false, so the strike starts on the next one.
    if (DistanceTo(m_FightPt) <= kFightPtReach) return true;
    Moving(m_FightPt, deltaTime);
    Rotating(m_FightPt, deltaTime);
    // runClip has to be the clip PlayRunAni sets, or the run clip is requested every frame.
    // Leaving the attack clip here also makes the next arrival begin a new strike.
    if (m_AnimState != runClip) PlayRunAni();
    return false;
}

void ArenaSLGUnit::HurtTarget(float startEffectTimer, bool isReCalcTime) const {
    ArenaSLGUnit* target = TargetUnit();
    if (!target) return;
    if (auto hurt = target->compMgr->UnitHurtComp()) hurt->SetHurt(true, startEffectTimer, isReCalcTime);
}

void ArenaSLGUnit::LoadAttackFx(const char* path, std::function<void(platform::engine::ParticleSystem*)> keep) {
    platform::engine::Ref<ArenaSLGUnit> self(this);
    KDV::Asset::AssetManager::ArenaSLG().GetInstance(path,
                                                     [self, keep = std::move(keep)](platform::engine::SceneObject* fx) {
                                                         ArenaSLGUnit* unit = self.Get();
                                                         if (!unit) {
                                                             // Nobody else would own the new instance, so it is
                                                             // destroyed rather than left in the scene.
                                                             platform::engine::SceneObject::Destroy(fx);
                                                             return;
                                                         }
                                                         fx->transform().SetParent(&unit->transform(), false);
                                                         fx->transform().SetLocalPosition({0, 0, 0});
                                                         fx->SetActive(false);
                                                         // Callers capture a raw this in keep, which holds
                                                         // only because the unit was found alive above.
                                                         keep(fx->GetComponent<platform::engine::ParticleSystem>());
                                                     });
}

void ArenaSLGUnit::MeleeAttackUpdate(int runClip, int attackClip, float& attackLastTime,
                                     platform::engine::ParticleSystem* attackFx, float deltaTime) {
    if (!TargetUnit()) return;
    if (!ApproachFightPt(runClip, deltaTime)) return;
    // attackClip has to match what PlayAttackAni sets; otherwise the strike would begin again, and
    // reopen the hurt window, every frame.
    if (m_AnimState != attackClip) BeginStrike(attackFx, 0.2f);
    attackLastTime += deltaTime;
    // Later intervals only roll for the effect; the target's hurt window was opened by
    // BeginStrike.
    if (m_AttackCD < attackLastTime) {
        // The draw is made whether or not the effect has arrived, so a replay draws the same.
        const bool show = ArenaSLGUtil::Random().Next(0, 100) <= 24;
        if (show && attackFx) {
            attackFx->sceneObject()->SetActive(true);
            attackFx->Simulate(0, true, true);
            attackFx->Play();
        }
        // Carries the remainder over: a cooldown of 1.5 reached at 1.6 leaves 0.1.
        attackLastTime -= m_AttackCD;
    }
}

void ArenaSLGUnit::BeginStrike(platform::engine::ParticleSystem* attackFx, float hurtDelay) {
    ArenaSLGUnit* target = TargetUnit();
    if (!target) return;
    SetRotate(target->transform().localPosition());
    if (attackFx) {
        // The effect takes a world rotation, so world positions are used here. It is a child of
        // the unit and would be swung round by SetRotate, so it is aimed afterwards.
        const Vector3 towards = target->transform().position() - transform().position();
        if (towards != Vector3(0, 0, 0)) attackFx->transform().SetRotation(Game::LookRotation(towards));
    }
    PlayAttackAni();
    HurtTarget(hurtDelay, false);
}

float ArenaSLGUnit::ClipLength(int index) const {
    return GameObjectExtention_GPUSkinning::GetGPUSkinningAnimationLenght(sceneObject(), index);
}

// Each call advances the shared generator, so the order in which units are set up decides which
// frames they get.
void ArenaSLGUnit::DrawRanFrame() { m_RanFrame = ArenaSLGUtil::Random().Next(0, ArenaSLGUtil::kMaxRandomIndex); }

ArenaSLGUnit* ArenaSLGUnit::TargetUnit() const { return m_TargetUnit.Get(); }

void ArenaSLGUnit::SetTargetUnit(ArenaSLGUnit* target) { m_TargetUnit = target; }

void ArenaSLGUnit::BindFormation(ArenaSLGFormation* formation) { m_Formation = formation; }

ArenaSLGFormation* ArenaSLGUnit::Formation() const { return m_Formation.Get(); }

const SlgBattleReportUnitData* ArenaSLGUnit::ReportUnit() const {
    ArenaSLGFormation* formation = Formation();
    // A borrowed pointer: use it at once and do not store it.
    return formation ? formation->UnitData().get() : nullptr;
}

ArenaFormTemplate* ArenaSLGUnit::Template() const {
    ArenaSLGFormation* formation = Formation();
    return formation ? formation->TemplateCfg() : nullptr;
}

}  // namespace ArenaSLG
