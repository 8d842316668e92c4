// The formation's damage side: hits of single-unit attackers, the end of an attack, shown and
// authoritative hit points, soldier and formation death, the hurt flashes and their events.
#include <cmath>
#include <cstdio>

#include "arena/battle/ArenaSLGLuaUtil.h"
#include "arena/battle/ArenaSLGManager.h"
#include "arena/battle/ArenaSLGUtil.h"
#include "arena/formation/ArenaFormTemplate.h"
#include "arena/formation/ArenaSLGFormation.h"
#include "arena/skills/FormationSkillComp.h"
#include "arena/skills/SkillEventDataParse.h"
#include "arena/units/ArenaSLGUnit.h"
#include "arena/units/HurtComp.h"
#include "core/Debuger.h"
#include "core/events/CSEventManager.h"
#include "core/events/GlobalEventManager.h"
#include "core/tables/SkillEventDataSeria.h"
#include "platform/engine/scene/SceneObject.h"

namespace ArenaSLG {

namespace {

void Hurt(ArenaSLGUnit* unit, float startEffectTimer, bool isReCalcTime) {
    if (!unit) return;
    if (auto hurt = unit->CompManager().UnitHurtComp()) hurt->SetHurt(true, startEffectTimer, isReCalcTime);
}

void RaiseClientHp(int64_t unitId, float damage) {
    CSEventManager::Dispatch(CSEventType::ArenaSLGClientHp, unitId, -1, damage);
}

// The camera shake a dying formation plays: one record, kind 3, on itself, for 1 s.
std::vector<SkillEventDataSeria> DeathShake() {
    SkillEventDataSeria shake;
    shake.skillId = 0;
    shake.stepId = 0;
    shake.eventId = 3;
    shake.targetType = 1;
    shake.startTime = 0;
    shake.endTime = 1;
    shake.offset = {0, 0, 0};
    return {shake};
}

}  // namespace

// Delivers one hit, capped at what is left of the action's harm. targetUnit is used for the flash
// alone: with a null or dead one the damage still goes out to the target formation.
void ArenaSLGFormation::FireDamage(ArenaSLGUnit* targetUnit) {
    if (m_TotalDamage <= m_AttackedDamage || IsHeroSkill || !m_CurrentAction) return;
    if (targetUnit && targetUnit->IsLive()) Hurt(targetUnit, 0, false);
    const float d = std::min(m_OnceDamage, m_TotalDamage - m_AttackedDamage);
    if (d <= 0) return;
    // Booked before the event goes out, so a handler that ends the attack finds just the remaining
    // harm.
    m_AttackedDamage += d;
    RaiseClientHp(m_CurrentAction->TargetUnitId, d);
}

// Harm that the hits did not deliver goes to the shown hit points first, then the whole action
// goes to the authoritative ones. m_CurrentAction and m_AttackedDamage are left standing, so a
// second call for the same action finds no rest.
void ArenaSLGFormation::OnAttackFinish() {
    // A handler may hand this formation its next action: keep this one.
    const ActionPtr action = m_CurrentAction;
    if (action) {
        if (IsHeroSkill) GlobalEventManager::Dispatch(GlobalEventType::ArenaSLGHeroSkillFireOver, action->UnitId);
        const float rest = static_cast<float>(action->TargetHarm) - m_AttackedDamage;
        if (rest > 0) {
            m_AttackedDamage += rest;
            RaiseClientHp(action->TargetUnitId, rest);
        }
        CSEventManager::Dispatch(CSEventType::ArenaSLGServerHp, action);
    }
    for (ArenaSLGUnit* u : LiveList()) u->OnAttackFinish();
    if (ArenaSLGUnit* hero = HeroUnit()) hero->OnAttackFinish();
    m_State = EUnitState::Idle;
    m_OnceDamage = 0;
    m_SoliderAttackCD = 0;
    IsHeroSkill = false;
}

// Rounds up, so the last soldier stands while hit points are left: 250 of 1000 with 10 soldiers is
// 2.5 and keeps 3. The template's count does not shrink with the losses, so repeated calls do not
// compound them.
int ArenaSLGFormation::SoldiersToKeep() const {
    if (m_ClientHp <= 0 || m_UnitTotalHp <= 0) return 0;
    const int soldiers = m_TemplateCfg ? m_TemplateCfg->SoliderNum : static_cast<int>(m_LiveUnits.size());
    const double keep = std::ceil(static_cast<double>(m_ClientHp) / m_UnitTotalHp * soldiers);
    return keep < 0 ? 0 : static_cast<int>(keep);
}

// Lowers the shown hit points, then lets soldiers fall until their number fits the remaining
// fraction. Damage of zero or less and other units' ids are ignored. In a boss fight the hit
// points still drop, but nobody falls here.
void ArenaSLGFormation::OnClientHpChange(int64_t unitId, int /*subFormationIdx*/, float damageHp) {
    if (damageHp <= 0 || !m_UnitData || unitId != m_UnitData->unitId) return;
    m_ClientHp -= damageHp;
    DropGoneUnits();
    const int keep = SoldiersToKeep();
    const int n = static_cast<int>(m_LiveUnits.size());
    if (keep >= n) return;
    m_tempUnits.clear();
    if (ArenaSLGLuaUtil::isFightBoss) return;
    if (ArenaSLGUtil::LogEnable)
        Debuger::LogError("UnitId = " + std::to_string(unitId) + ", deadHpNum = " + std::to_string(n - keep) + " ");
    if (keep == 0) {
        // Nothing left to show: every soldier falls (random picks could miss some).
        m_tempUnits = m_LiveUnits;
        for (ArenaSLGUnit* u : LiveList()) KillSoldier(u);
    } else {
        // A pick may come back null and is not retried; since n and keep are computed afresh on
        // each call, a later hit can make up for it.
        for (int i = 0; i < n - keep; ++i) {
            ArenaSLGUnit* picked = RanGetLiveUnit();
            if (!picked) continue;
            KillSoldier(picked);
            m_tempUnits.emplace_back(picked);
        }
    }
    // Removal waits until the picks are done, because it reorders m_LiveUnits.
    for (const UnitRef& dead : m_tempUnits) RemoveFromLive(dead.Get());
    m_tempUnits.clear();
    // The hero outlasts the soldiers and falls with the last one.
    if (m_LiveUnits.empty())
        if (ArenaSLGUnit* hero = HeroUnit()) {
            hero->OnDeath();
            m_HeroUnit = nullptr;
        }
}

// Leaves m_LiveUnits as it is; the caller removes the soldier afterwards.
void ArenaSLGFormation::KillSoldier(ArenaSLGUnit* unit) {
    if (ArenaSLGUtil::LogEnable) Debuger::LogError(unit->sceneObject()->name() + " is Dead !");
    unit->OnDeath();
}

// The order is not kept: removing B from A, B, C, D leaves A, D, C, and D now has index 1 and with
// it another melee slot.
void ArenaSLGFormation::RemoveFromLive(ArenaSLGUnit* dead) {
    if (!dead) return;
    for (size_t i = m_LiveUnits.size(); i-- > 0;) {
        if (m_LiveUnits[i].Get() != dead) continue;
        // The last soldier takes the slot and needs a new fight point.
        m_LiveUnits[i] = m_LiveUnits.back();
        if (ArenaSLGUnit* moved = m_LiveUnits[i].Get()) moved->SetPosDirty(true);
        m_LiveUnits.pop_back();
        return;
    }
}

// Deducts an action's harm from the hit points that IsLive depends on. IsBilling is set on the
// shared action first, so a repeated event for it is ignored.
void ArenaSLGFormation::OnServerHpChange(ActionPtr action) {
    if (!action || !m_UnitData || action->TargetUnitId != m_UnitData->unitId || action->IsBilling) return;
    action->IsBilling = true;
    m_ServerHp -= static_cast<float>(action->TargetHarm);
    GlobalEventManager::Dispatch(GlobalEventType::ArenaSLGFormationHP, m_UnitData->side, m_UnitData->unitId,
                                 action->TargetHarm);
    if (ArenaSLGUtil::LogEnable) {
        char line[200];
        std::snprintf(line, sizeof line, "--- UnitId = %lld, 被 %lld  攻击了 = %lld, 当前血量 = %g --- ",
                      static_cast<long long>(m_UnitData->unitId), static_cast<long long>(action->UnitId),
                      static_cast<long long>(action->TargetHarm), m_ServerHp);
        Debuger::LogError(line);
        std::snprintf(line, sizeof line, "--- UnitId = %lld, ClientHp = %g, ServerHp = %g ---",
                      static_cast<long long>(m_UnitData->unitId), m_ClientHp, m_ServerHp);
        Debuger::LogError(line);
    }
    if (ArenaSLGLuaUtil::isFightBoss || m_ServerHp > 0) return;
    Die();
}

// Takes down the remaining soldiers and the hero whatever m_ClientHp still shows. The shake is
// left out when the driver reports a skipped battle, and the death event goes out for side 1
// alone.
void ArenaSLGFormation::Die() {
    for (ArenaSLGUnit* u : LiveList()) u->OnDeath();
    m_LiveUnits.clear();
    if (ArenaSLGUnit* hero = HeroUnit()) hero->OnDeath();
    m_HeroUnit = nullptr;
    ArenaSLGManager* driver = ArenaSLGManager::GetInstance();
    if (!driver || !driver->IsBattleSkip()) StartFormationSkill(DeathShake(), this);
    if (m_UnitData->side == 1) CSEventManager::Dispatch(CSEventType::ArenaSLGFormationDeath, m_UnitData->unitId);
}

// Passes true for isReCalcTime, where FireDamage passes false; the hero does not flash.
void ArenaSLGFormation::AddHurtEffect() {
    for (ArenaSLGUnit* u : LiveList()) Hurt(u, 0, true);
}

// Without records no time line starts, yet the harm still arrives through OnAttackFinish. With no
// driver the target handed on is null.
void ArenaSLGFormation::StartHeroSkill(const ArenaSLGAction& action) {
    const auto* records =
        Formation::SkillEvent::SkillEventDataParse::GetInstance().GetConfigById(GetFormationSkillId());
    if (!records || records->empty()) return;
    ArenaSLGManager* driver = ArenaSLGManager::GetInstance();
    StartFormationSkill(*records, driver ? driver->GetFormation(action.TargetUnitId) : nullptr);
}

void ArenaSLGFormation::StartFormationSkill(const std::vector<SkillEventDataSeria>& records,
                                            ArenaSLGFormation* target) {
    if (auto skill = mFormationCompMgr->FormationSkillComp()) skill->Start(&records, target, this);
}

}  // namespace ArenaSLG
