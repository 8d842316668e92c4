/*
 * Keeps a formation's unit data and owns its component manager, while queries answer with fixed
 * neutral values. Init and InitPreview both end in the same state, with the data in m_UnitData;
 * the other calls change nothing.
 */
#include "arena/ArenaSLGFormation.h"

#include "arena/ArenaFormTemplate.h"
#include "platform/bundles/AssetHandle.h"

namespace ArenaSLG {

// The formation's set-up, orders and damage land in the following commits; until then a
// formation is an empty stand on its cell.
ArenaSLGFormation::ArenaSLGFormation() : mFormationCompMgr(std::make_unique<UnitCompManager>()) {}
// Deleting mFormationCompMgr needs the complete UnitCompManager type, which this file has for the
// constructor above.
ArenaSLGFormation::~ArenaSLGFormation() = default;

// The pointer is taken by value and moved in, so the formation shares ownership with the caller. A
// null pointer is stored as it is.
void ArenaSLGFormation::Init(std::shared_ptr<SlgBattleReportUnitData> unitData) { m_UnitData = std::move(unitData); }
// Only the unit data is kept; the unnamed arguments have no effect.
void ArenaSLGFormation::InitPreview(std::shared_ptr<SlgBattleReportUnitData> unitData, const std::string&, int, int,
                                    float) {
    m_UnitData = std::move(unitData);
}
void ArenaSLGFormation::OnAddUnitFinish(ArenaSLGUnit*) {}
void ArenaSLGFormation::Finish() {}
void ArenaSLGFormation::FinishPreview() {}
void ArenaSLGFormation::PrepareBattle() {}
void ArenaSLGFormation::StartBattle() {}
void ArenaSLGFormation::ExecuteAction(const ActionPtr&) {}
void ArenaSLGFormation::BattleFinish(bool) {}
void ArenaSLGFormation::ChangePosition(int, int, float) {}
void ArenaSLGFormation::OnAttackFinish() {}
void ArenaSLGFormation::FireDamage(ArenaSLGUnit*) {}
void ArenaSLGFormation::AddHurtEffect() {}
void ArenaSLGFormation::OnClientHpChange(int64_t, int, float) {}
void ArenaSLGFormation::OnServerHpChange(ActionPtr) {}
// Callers must check for null before using the unit, here and in HeroUnit.
ArenaSLGUnit* ArenaSLGFormation::RanGetLiveUnit() { return nullptr; }
ArenaSLGUnit* ArenaSLGFormation::HeroUnit() const { return nullptr; }
ArenaSLGFormation::Vector3 ArenaSLGFormation::FormationCenter() const { return {0, 0, 0}; }
int ArenaSLGFormation::GetFormationSkillId() const { return 0; }
ArenaSLGFormation* ArenaSLGFormation::GetTargetFormation() const { return nullptr; }
void ArenaSLGFormation::AddAttacker(int64_t) {}
void ArenaSLGFormation::RemoveAttacker(int64_t) {}
// No value means there is no list at all, which differs from an empty list; test it before
// dereferencing.
std::optional<std::vector<int64_t>> ArenaSLGFormation::GetAttackers(int) const { return std::nullopt; }
ArenaSLGFormation::Vector3 ArenaSLGFormation::GetFleeTargetPos() const { return {0, 0, 0}; }
void ArenaSLGFormation::Update() {}
void ArenaSLGFormation::OnDestroy() {}

}  // namespace ArenaSLG
