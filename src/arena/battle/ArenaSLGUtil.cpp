/*
 * Answers the battle's shared questions from fixed tables and small formulas: where a cell lies,
 * how a side is turned and where it flees, and which template or component a soldier type uses.
 * The random generator and the template table are built on first use and then kept. Finding a live
 * soldier is passed on to the driver the registry returns.
 */
#include "arena/battle/ArenaSLGUtil.h"

#include <map>

#include "arena/battle/ArenaSLGDriverRegistry.h"
#include "core/Debuger.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/ComponentRegistry.h"

namespace ArenaSLG {

namespace {
const std::map<std::string, std::string>& FormationTemplates() {
    static const std::map<std::string, std::string> table = {
        {"1_0", "SLG/Template/FormationWarrior.asset"},        {"2_0", "SLG/Template/FormationCavalry.asset"},
        {"3_0", "SLG/Template/FormationArcher.asset"},         {"4_0", "SLG/Template/FormationBallista.asset"},
        {"5_0", "SLG/Template/FormationBoss.asset"},           {"5_1", "SLG/Template/FormationBoss.asset"},
        {"1_11", "SLG/Template/FormationMonsterBoss.asset"},   {"2_11", "SLG/Template/FormationMonsterBoss.asset"},
        {"3_11", "SLG/Template/FormationMonsterBoss.asset"},   {"4_11", "SLG/Template/FormationMonsterBoss.asset"},
        {"5_11", "SLG/Template/FormationMonsterBoss.asset"},   {"1_12", "SLG/Template/FormationWarriorMonster.asset"},
        {"3_12", "SLG/Template/FormationArcherMonster.asset"},
    };
    return table;
}

const char* SoliderScriptName(int soldierType) {
    switch (soldierType) {
        case 1: return "ArenaSLGWarrior";
        case 2: return "ArenaSLGCavalry";
        case 3: return "ArenaSLGArcher";
        case 4: return "ArenaSLGBallista";
        case 5: return "ArenaSLGBoss";
        case 6: return "ArenaSLGHero";
        default: return nullptr;
    }
}
}  // namespace

ArenaSLGRandom& ArenaSLGUtil::Random() {
    // One generator serves all callers, so seeding it or drawing from it shifts the numbers the
    // others get.
    static ArenaSLGRandom random;
    return random;
}

ArenaSLGUtil::Vector3 ArenaSLGUtil::GetCoordPos(float x, float z) {
    // Rows 5 to 9 stand close together; the others a full cell apart.
    if (z >= 6 && z <= 9) z = (z - 5) * 0.3f + 5;
    else if (z >= 10) z = (z - 4) + 1.2f;
    // Row 6 has become 5.3, row 9 6.2 and row 10 7.2, so row 10 lands at z = 8.2 * 4 = 32.8.
    // Columns run towards negative x: column 2 is at -8.
    return {x * -kCellSize, 0, (z + 1) * kCellSize};
}

ArenaSLGUtil::Vector3 ArenaSLGUtil::GetTeamAngle(int side) { return side == 2 ? Vector3{0, 180, 0} : Vector3{0, 0, 0}; }

ArenaSLGUtil::Vector3 ArenaSLGUtil::GetUnitFleeLocalPos(int side) {
    // Any side other than 1 gets the negative direction.
    return {0, 0, side == 1 ? kFailFleeDistance : -kFailFleeDistance};
}

ArenaSLGUtil::Vector3 ArenaSLGUtil::GetFormationFleeLocalPos(int side) {
    // The signs are the reverse of GetUnitFleeLocalPos: side 1 gets -100 here and +100 there.
    return {0, 0, side == 1 ? -kFailFleeDistance : kFailFleeDistance};
}

std::string ArenaSLGUtil::GetFormationTemplate(int soliderType, int unitType) {
    const auto& table = FormationTemplates();
    // Types 3 and 12 make the key "3_12", the archer monster template; 2 and 12 have no entry and
    // give an empty string.
    auto it = table.find(std::to_string(soliderType) + "_" + std::to_string(unitType));
    return it == table.end() ? std::string() : it->second;
}

// Types 1 to 3 use their own number as the skill id; the others get 0.
int ArenaSLGUtil::GetFormationSkillId(int soldierType) { return IsGroupSolider(soldierType) ? soldierType : 0; }

bool ArenaSLGUtil::IsGroupSolider(int soldierType) { return soldierType >= 1 && soldierType <= 3; }

platform::engine::Component* ArenaSLGUtil::AddSoliderScript(platform::engine::SceneObject* obj, int soldierType) {
    const char* name = SoliderScriptName(soldierType);
    // A null object or a type outside 1 to 6 returns quietly, while a known type whose component
    // is not registered is logged below.
    if (!obj || !name) return nullptr;
    auto entry = platform::engine::ComponentRegistry::Instance().Find(name);
    if (!entry || !entry->factory) {
        Debuger::LogError(std::string("ArenaSLGUtil.AddSoliderScript: no component type ") + name);
        return nullptr;
    }
    return entry->factory(*obj);
}

ArenaSLGUnit* ArenaSLGUtil::RanGetLiveUnit(int64_t targetUnitId) {
    IArenaSLGDriver* driver = ArenaSLGDriverRegistry::GetInstance();
    return driver ? driver->RanGetLiveUnit(targetUnitId) : nullptr;
}

}  // namespace ArenaSLG
