// The formation's orders and movement: per-frame update, staggered orders, moves, attacks with
// their targets and fight points, the attack update, the battle finish and the preview's moves.
#include <algorithm>
#include <cstdio>
#include <limits>

#include "arena/battle/ArenaSLGLuaUtil.h"
#include "arena/battle/ArenaSLGManager.h"
#include "arena/battle/ArenaSLGUtil.h"
#include "arena/formation/ArenaFormTemplate.h"
#include "arena/formation/ArenaSLGFormation.h"
#include "arena/units/ArenaSLGUnit.h"
#include "arena/units/ESolider.h"
#include "core/Debuger.h"
#include "core/events/GlobalEventManager.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/math/LookRotation.h"
#include "platform/engine/scene/Transform.h"

namespace ArenaSLG {

namespace {

using platform::engine::Quaternion;
using platform::engine::Vector3;
using platform::engine::math::MoveTowards;

bool IsZero(const Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// A zero vector comes back unchanged, so two coinciding points cause no division by zero in the
// facing calculations.
Vector3 Normalized(const Vector3& v) {
    const float length = glm::length(v);
    return length > 0 ? v / length : v;
}

float SpeedFor(float distance, float duration) {
    if (duration > 0) return distance / duration;
    // A zero duration arrives in the next frame; a zero distance stays (never 0 / 0).
    return distance > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
}

ArenaSLGManager* Driver() { return ArenaSLGManager::GetInstance(); }

bool MissingOrDead(ArenaSLGUnit* target) { return !target || !target->IsLive(); }

}  // namespace

// Destroyed units are dropped before movement and orders read the lists. Staggered orders run last
// and so see the positions computed in this frame.
void ArenaSLGFormation::Update() {
    const float dt = platform::engine::Time::deltaTime();
    mFormationCompMgr->Update(dt);
    DropGoneUnits();
    if (!(m_State == EUnitState::BattleFinish && m_IsWin)) {
        if (m_State == EUnitState::Move || m_State == EUnitState::BattleFinish)
            MoveObjectTowards(m_TargetPos, m_MoveSpeed * dt);
        if (m_State == EUnitState::Attack) OnAttackUpdate(dt);
    }
    m_DelayExcute.Update();
    mFormationCompMgr->Update(dt);
}

// Moves the formation object alone, since the soldiers are its siblings and walk by their own
// orders. MoveTowards stops at the target, so an infinite distance does not overshoot.
void ArenaSLGFormation::MoveObjectTowards(const Vector3& worldTarget, float distance) {
    transform().SetPosition(MoveTowards(transform().position(), worldTarget, distance));
}

// m_DelayExcute calls back with a frame number, and OnDelayExecute looks up the units filed under
// it. The one m_DelayActionData is shared, so a new order overwrites the state of a running one.
void ArenaSLGFormation::Order(EUnitState state, int maxFrame) {
    m_DelayActionData.ActionState = state;
    m_DelayExcute.Start(&m_DelayActionData, maxFrame,
                        [this](DelayActionData* data, int frame) { OnDelayExecute(data, frame); });
}

// Position, speed and action are read when a unit's frame comes, not when the order was given, so
// callers set them before Order, and a later change reaches units that have not started yet.
void ArenaSLGFormation::OnDelayExecute(DelayActionData* data, int frame) {
    auto it = m_RanUnits.find(frame);
    if (!data || it == m_RanUnits.end()) return;
    // A copy: an order may change the lists (a unit dying as it starts).
    const std::vector<UnitRef> units = it->second;
    for (const UnitRef& ref : units) {
        ArenaSLGUnit* unit = ref.Get();
        if (!unit) continue;
        switch (data->ActionState) {
            // Prepare goes out without a check for life; the other orders skip the fallen, because
            // RemoveFromLive does not take them out of m_RanUnits.
            case EUnitState::Prepare: unit->PrepareBattle(); break;
            case EUnitState::Move:
                if (unit->IsLive())
                    unit->MoveTo(m_TargetLocalPos, m_CurrentAction ? m_CurrentAction->LastTime : 0, m_MoveSpeed);
                break;
            case EUnitState::Attack:
                if (unit->IsLive()) unit->BeginAttack(m_CurrentAction);
                break;
            case EUnitState::BattleFinish:
                if (unit->IsLive()) unit->EnterBattleFinish(m_IsWin);
                break;
            default: break;
        }
    }
}

void ArenaSLGFormation::PrepareBattle() {
    m_State = EUnitState::Prepare;
    Order(EUnitState::Prepare, ArenaSLGUtil::kMaxRandomIndex);
}

void ArenaSLGFormation::StartBattle() {
    if (ArenaSLGUnit* hero = HeroUnit()) hero->StartBattle();
    for (ArenaSLGUnit* u : LiveList()) u->StartBattle();
}

void ArenaSLGFormation::ExecuteAction(const ActionPtr& action) {
    if (!action) return;
    // The previous action is closed while m_CurrentAction still points to it, because
    // OnAttackFinish settles that action's harm. The new one must be stored before DoMove, which
    // reads the member.
    FinishPerAction();
    m_CurrentAction = action;
    switch (action->ActionType) {
        case EActionType::Move: DoMove(false); break;
        case EActionType::ReadyMove: DoMove(true); break;
        case EActionType::Attack: DoAttack(action); break;
    }
}

// Goes by the action's type, not by m_State, so an attack that already fell back to Idle still
// delivers its rest. The action is not cleared, so this can run twice for one attack; the second
// time no rest is left.
void ArenaSLGFormation::FinishPerAction() {
    if (!m_CurrentAction) return;
    if (m_CurrentAction->ActionType == EActionType::Attack) OnAttackFinish();
    else m_State = EUnitState::Idle;
}

void ArenaSLGFormation::DoMove(bool ready) {
    const ArenaSLGAction& action = *m_CurrentAction;
    m_State = EUnitState::Move;
    m_TargetLocalPos =
        ArenaSLGUtil::GetCoordPos(static_cast<float>(action.EndCoord.x), static_cast<float>(action.EndCoord.y));
    m_TargetPos = GridToWorld(m_TargetLocalPos);
    const float distance = glm::distance(transform().position(), m_TargetPos);
    // A ready move takes unitAddTime and ignores the action's LastTime. The speed must be known
    // before Order, because OnDelayExecute passes it to the units.
    m_MoveSpeed = SpeedFor(distance, ready ? ArenaSLGLuaUtil::unitAddTime : action.LastTime);
    Order(EUnitState::Move, ArenaSLGUtil::kMaxRandomIndex);
    if (ArenaSLGUtil::LogEnable) {
        char line[160];
        std::snprintf(line, sizeof line, " UnitID = %lld , Start (%d, %d)  MoveTo (%d, %d)  ",
                      static_cast<long long>(UnitId()), m_Coord.x, m_Coord.y, action.EndCoord.x, action.EndCoord.y);
        Debuger::LogError(line);
    }
    // Set last, so the log line above can still show the start cell.
    m_Coord = action.EndCoord;
}

void ArenaSLGFormation::DoAttack(const ActionPtr& action) {
    m_State = EUnitState::Attack;
    // Must come before m_TargetUnitId is overwritten below: comparing the old id with the action's
    // tells a new target from a repeated attack on the same one.
    if (ArenaSLGUtil::IsGroupSolider(SoldierType())) InitGroupTargetUnits(*action);
    if (ArenaSLGUtil::LogEnable) LogAttack(*action);
    m_TargetUnitId = action->TargetUnitId;
    Order(EUnitState::Attack, ArenaSLGUtil::kMaxRandomIndex);
    m_AttackedDamage = 0;
    m_AttackLastTime = 0;
    m_SoliderAttackCD = m_TemplateCfg ? m_TemplateCfg->AttackCD : 0;
    m_TotalDamage = static_cast<float>(action->TargetHarm);
    IsHeroSkill = action->HeroSkillDamagePct > 0;
    // A hero skill has no damage per hit: FireDamage returns at once while IsHeroSkill is set, and
    // OnAttackFinish delivers the whole TargetHarm in one piece.
    if (IsHeroSkill) {
        m_OnceDamage = 0;
        GlobalEventManager::Dispatch(GlobalEventType::ArenaSLGHeroSkillFire, action->UnitId);
        StartHeroSkill(*action);
        return;
    }
    // The damage of one attack interval; without a usable interval all of it at once.
    const float intervals = m_SoliderAttackCD > 0 ? action->LastTime / m_SoliderAttackCD : 0;
    // With a harm of 100, a LastTime of 5 and an interval of 2 there are 2.5 intervals and 40 per
    // hit; FireDamage caps the third hit at 20, so the total stays 100.
    m_OnceDamage = intervals > 0 ? m_TotalDamage / intervals : m_TotalDamage;
}

void ArenaSLGFormation::LogAttack(const ArenaSLGAction& action) const {
    ArenaSLGManager* driver = Driver();
    ArenaSLGFormation* target = driver ? driver->GetFormation(action.TargetUnitId) : nullptr;
    char line[256];
    std::snprintf(line, sizeof line,
                  " UnitID:%lld  %d,%d SoliderType: %d   ---   UnitID:%lld  Attack %d,%d  SoliderType:%d",
                  static_cast<long long>(UnitId()), m_Coord.x, m_Coord.y, SoldierType(),
                  static_cast<long long>(action.TargetUnitId), target ? target->m_Coord.x : 0,
                  target ? target->m_Coord.y : 0, target ? target->SoldierType() : 0);
    Debuger::LogError(line);
}

// A new target drops the old pairings and fight point and computes new ones. On the same target
// they stay, and soldiers that have no target get one.
void ArenaSLGFormation::InitGroupTargetUnits(const ArenaSLGAction& action) {
    ArenaSLGFormation* target = GetTargetFormation();
    if (!target) {
        m_State = EUnitState::Idle;
        return;
    }
    if (m_TargetUnitId != action.TargetUnitId) {
        // Zero stands for no fight point chosen yet, which makes SetMeleeFightPt compute one.
        m_TeamFightPt = {0, 0, 0};
        for (ArenaSLGUnit* u : LiveList()) u->SetTargetUnit(nullptr);
        if (ArenaSLGUnit* hero = HeroUnit()) hero->SetTargetUnit(nullptr);
        ArenaSLGManager* driver = Driver();
        if (m_TargetUnitId >= 0 && driver)
            if (ArenaSLGFormation* previous = driver->GetFormation(m_TargetUnitId)) previous->RemoveAttacker(UnitId());
        target->AddAttacker(UnitId());
        const auto attackers = target->GetAttackers(SoldierType());
        // Two or more cavalry formations on one target are spread along x, and the earlier ones
        // are placed again because the offsets depend on the count. A spacing of 4 and three
        // attackers give -4, 0 and 4.
        if (attackers && SoldierType() == static_cast<int>(ESolider::Cavalry) && attackers->size() >= 2) {
            const float s = m_TemplateCfg ? m_TemplateCfg->FormationMeleeSpacing : 0;
            const float n = static_cast<float>(attackers->size());
            for (size_t i = 0; i < attackers->size(); ++i) {
                ArenaSLGFormation* f = driver ? driver->GetFormation((*attackers)[i]) : nullptr;
                if (f) f->SetMeleeFightPt(true, {s * static_cast<float>(i) - s * (n - 1) * 0.5f, 0, 0});
            }
        } else {
            SetMeleeFightPt(false, {0, 0, 0});
        }
    }
    const auto targetLive = target->LiveList();
    if (ArenaSLGUtil::IsGroupSolider(target->SoldierType())) {
        if (targetLive.empty()) {
            m_State = EUnitState::Idle;
            for (ArenaSLGUnit* u : LiveList()) u->PlayIdleAni();
            if (ArenaSLGUnit* hero = HeroUnit()) hero->PlayIdleAni();
            return;
        }
        // Targets are dealt in turn, and k moves on when one is given: five free soldiers against
        // three enemies get 0, 1, 2, 0, 1.
        size_t k = 0;
        for (ArenaSLGUnit* u : LiveList()) {
            if (u->TargetUnit()) continue;
            u->SetTargetUnit(targetLive[k]);
            k = (k + 1) % targetLive.size();
        }
        if (ArenaSLGUnit* hero = HeroUnit())
            hero->SetTargetUnit(target->HeroUnit() ? target->HeroUnit() : targetLive[0]);
        return;
    }
    // A ballista or boss: its one soldier, when it still stands.
    if (targetLive.empty()) return;
    for (ArenaSLGUnit* u : LiveList())
        if (!u->TargetUnit()) u->SetTargetUnit(targetLive[0]);
    if (ArenaSLGUnit* hero = HeroUnit())
        if (!hero->TargetUnit()) hero->SetTargetUnit(targetLive[0]);
}

// Slot of a soldier around the fight point, before rotation. Side 1 keeps the template's x and
// other sides mirror it: (1, 0, 2) becomes (-1, 0, 2), and mirrorDepth turns the 2 into -2. An
// index beyond the points yields zero, the fight point itself.
Vector3 ArenaSLGFormation::MeleeOffset(size_t index, bool mirrorDepth) const {
    if (!m_TemplateCfg || !m_UnitData) return {0, 0, 0};
    const auto& points = m_UnitData->heroId != 0 ? m_TemplateCfg->MeleePt : m_TemplateCfg->MeleePt_NoHero;
    if (index >= points.size()) return {0, 0, 0};
    const float s = m_UnitData->side == 1 ? 1.0f : -1.0f;
    const Vector3& m = points[index];
    return {s * m.x, m.y, mirrorDepth ? -m.z : m.z};
}

// An existing fight point is kept unless reMelee is set, but the soldiers' slots around it are
// handed out again either way. The reference point worked out for the enemy stays local and is not
// written to the target.
void ArenaSLGFormation::SetMeleeFightPt(bool reMelee, const Vector3& offset) {
    ArenaSLGFormation* target = GetTargetFormation();
    if (!target) {
        BattleFinish(true);
        return;
    }
    const Vector3 ps = m_TargetLocalPos;
    const Vector3 pt = target->m_TargetLocalPos;
    const float as = m_TemplateCfg ? m_TemplateCfg->AttackArea : 0;
    const float at = target->m_TemplateCfg ? target->m_TemplateCfg->AttackArea : 0;
    Vector3 reference = target->m_TeamFightPt;
    if (IsZero(m_TeamFightPt) || reMelee) {
        Vector3 own = ps;
        if (IsZero(reference) || reMelee) {
            const float d = glm::distance(pt, ps);
            if (d > as) {
                // Both sides approach until the smaller attack area is left between them. With d =
                // 10, as = 2 and at = 4, h is 3: this side moves 5, the other is reckoned to move
                // 3, and 2 remain.
                const float h = (d - std::max(at, as)) / 2;
                if (at > as) {
                    own = MoveTowards(ps, pt, at - as + h);
                    reference = MoveTowards(pt, ps, h);
                } else {
                    own = MoveTowards(ps, pt, h);
                    reference = MoveTowards(pt, ps, as - at + h);
                }
            }
        } else if (glm::distance(reference, ps) > as) {
            // The enemy already has a point, so this side stops at the distance as from it: from
            // 10 away with as = 3 it moves 7.
            own = MoveTowards(reference, ps, as);
        }
        m_TeamFightPt = own + offset;
    }
    const Quaternion q = Game::LookRotation(Normalized(reference - m_TeamFightPt));
    const auto live = LiveList();
    for (size_t i = 0; i < live.size(); ++i) live[i]->SetFightPt(m_TeamFightPt + q * MeleeOffset(i, false));
    if (ArenaSLGUnit* hero = HeroUnit()) hero->SetFightPt(m_TeamFightPt);
}

void ArenaSLGFormation::OnAttackUpdate(float deltaTime) {
    ArenaSLGFormation* target = GetTargetFormation();
    if (!target) return;
    const auto targetLive = target->LiveList();
    const size_t n = targetLive.size();
    if (n == 0) {
        // Forgetting the id makes a later attack on the same unit count as a new target. The
        // return also skips the timer, so this attack is closed by the next action or by
        // BattleFinish.
        m_TargetUnitId = -1;
        return;
    }
    const Quaternion q = Game::LookRotation(Normalized(target->m_TargetLocalPos - m_TargetLocalPos));
    const auto live = LiveList();
    for (size_t i = 0; i < live.size(); ++i) {
        if (!MissingOrDead(live[i]->TargetUnit())) continue;
        live[i]->SetTargetUnit(targetLive[i % n]);
        live[i]->SetFightPt(m_TeamFightPt + q * MeleeOffset(i, false));
    }
    if (ArenaSLGUnit* hero = HeroUnit(); hero && MissingOrDead(hero->TargetUnit())) {
        hero->SetTargetUnit(target->HeroUnit() ? target->HeroUnit() : targetLive[0]);
        hero->SetFightPt(m_TeamFightPt);
    }
    for (size_t k = 0; k < live.size(); ++k) {
        // RemoveFromLive marks a soldier whose list index changed, and the index decides its slot.
        // Without a target the mark stays until one is found.
        if (!live[k]->PosDirty() || !live[k]->TargetUnit()) continue;
        live[k]->SetPosDirty(false);
        live[k]->SetFightPt(m_TeamFightPt + q * MeleeOffset(k, true));
    }
    if (ArenaSLGUtil::IsGroupSolider(SoldierType())) {
        m_AttackLastTime += deltaTime;
        // Time limit for harm that the hits did not deliver, as with a hero skill. When all of it
        // is dealt already, the attack runs on until the next action or BattleFinish closes it.
        if (m_AttackedDamage < m_TotalDamage && m_CurrentAction && m_AttackLastTime >= m_CurrentAction->LastTime) {
            OnAttackFinish();
            m_AttackLastTime = 0;
        }
    }
    ReCenter(deltaTime);
}

// The centre is the middle of the soldiers' bounding box, not their average: x values of 1, 2 and
// 9 give 5. Opponents read m_TargetLocalPos as this formation's place, so it must follow the
// soldiers. With none left the last centre stays.
void ArenaSLGFormation::ReCenter(float deltaTime) {
    const auto live = LiveList();
    if (live.empty()) return;
    const bool boss = SoldierType() == static_cast<int>(ESolider::Boss);
    auto placeOf = [boss](ArenaSLGUnit* u) { return boss ? u->m_FormationPos : u->transform().localPosition(); };
    Vector3 lo = placeOf(live.front()), hi = lo;
    for (ArenaSLGUnit* u : live) {
        lo = glm::min(lo, placeOf(u));
        hi = glm::max(hi, placeOf(u));
    }
    m_TargetLocalPos = {(lo.x + hi.x) / 2, 0, (lo.z + hi.z) / 2};
    m_TargetPos = GridToWorld(m_TargetLocalPos);
    MoveObjectTowards(m_TargetPos, m_MoveSpeed * deltaTime);
}

void ArenaSLGFormation::BattleFinish(bool isWin) {
    if (m_State == EUnitState::BattleFinish) return;
    m_State = EUnitState::BattleFinish;
    FinishPerAction();
    m_IsWin = isWin;
    // The loser gets a flee target and a speed: 0 for a boss, a fixed product of constants for a
    // ballista, otherwise the last move speed scaled, so a formation that has not moved keeps 0.
    if (!isWin) {
        m_TargetPos = GetFleeTargetPos();
        const int type = SoldierType();
        if (type == static_cast<int>(ESolider::Boss)) m_MoveSpeed = 0;
        else if (type == static_cast<int>(ESolider::Ballista))
            m_MoveSpeed =
                ArenaSLGUtil::kBallistaMoveSpeed * ArenaSLGUtil::kClientTimeScale * ArenaSLGUtil::kFailFleeScaleSpeed;
        else m_MoveSpeed *= ArenaSLGUtil::kFailFleeScaleSpeed;
    }
    Order(EUnitState::BattleFinish, 4 * ArenaSLGUtil::kMaxRandomIndex);
}

// Each soldier gets its own speed so that they arrive together: 6 and 12 units in 2 s mean speeds
// of 3 and 6. The hero, m_Coord and the formation object are left alone.
void ArenaSLGFormation::ChangePosition(int x, int z, float time) {
    const Vector3 cell = ArenaSLGUtil::GetCoordPos(static_cast<float>(x), static_cast<float>(z));
    const Vector3 cellWorld = GridToWorld(cell);
    for (ArenaSLGUnit* u : LiveList())
        u->MoveTo(cell, 0, SpeedFor(glm::distance(u->transform().position(), cellWorld), time));
}

}  // namespace ArenaSLG
