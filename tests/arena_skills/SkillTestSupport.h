#pragma once
// Skill records, a formation on a battle root and its soldiers, as the skill tests need them.
#include <memory>
#include <string>
#include <vector>

#include "../arena_units/ArenaUnitModels.h"
#include "arena/battle/SlgBattleReportUnitData.h"
#include "arena/formation/ArenaSLGFormation.h"
#include "arena/units/ArenaSLGWarrior.h"
#include "core/tables/SkillEventDataSeria.h"
#include "platform/engine/scene/SceneObject.h"

namespace skilltest {

inline SkillEventDataSeria Record(int eventId, float start, float end, int targetType = 0) {
    SkillEventDataSeria r;
    r.eventId = eventId;
    r.startTime = start;
    r.endTime = end;
    r.targetType = targetType;
    r.offset = {0, 0, 0};
    return r;
}

// A formation of a report unit without a template (soldier type 0: it spawns nothing itself)
// under the root at a grid point; soldiers join it through the formation's own registration.
inline ArenaSLG::ArenaSLGFormation* FormationAt(platform::engine::SceneObject* root, int64_t unitId, int heroId,
                                                const platform::engine::Vector3& at) {
    auto* obj = platform::engine::SceneObject::Create("Cell_" + std::to_string(unitId));
    obj->transform().SetParent(&root->transform(), false);
    obj->transform().SetLocalPosition(at);
    auto* formation = obj->AddComponent<ArenaSLG::ArenaSLGFormation>();
    auto unit = std::make_shared<ArenaSLG::SlgBattleReportUnitData>();
    unit->unitId = unitId;
    unit->heroId = heroId;
    unit->side = 1;
    unit->amount = 10;
    formation->Init(unit);
    return formation;
}

inline ArenaSLG::ArenaSLGWarrior* Soldier(ArenaSLG::ArenaSLGFormation* formation, int index,
                                          const platform::engine::Vector3& at) {
    auto* model = arenamodels::Model("Unit_" + std::to_string(index), arenamodels::SoldierClips(),
                                     formation->transform().parent());
    model->transform().SetLocalPosition(at);
    auto* soldier = model->AddComponent<ArenaSLG::ArenaSLGWarrior>();
    soldier->Init(formation, 0, index);
    formation->OnAddUnitFinish(soldier);
    return soldier;
}

}  // namespace skilltest
