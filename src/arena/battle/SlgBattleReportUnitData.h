#pragma once
#include <cstdint>
#include <string>

namespace ArenaSLG {

// One unit of a battle report: one cell of the battle grid, one formation.
struct SlgBattleReportUnitData {
    int64_t unitId = 0;
    int type = 0;  // EUnitType
    int side = 0;  // ETeam
    int x = 0;     // grid column
    int y = 0;     // grid row
    int64_t hp = 0;
    int64_t amount = 0;
    int monsterAttrId = 0;
    int soldierType = 0;  // ESolider
    int heroId = 0;
    int heroSkillTimeInit = 0;  // ms
    int heroSkillTimeCoolDown = 0;
    int heroLevel = 0;
    int heroStarLevel = 0;
    int heroStrengthenLevel = 0;
    std::string heroSkin;
    int transmit = 0;

    // Starting strength: hit points of a monster, head count of a soldier block.
    int64_t GetUnitHp() const { return type != 0 ? hp : amount; }
};

}  // namespace ArenaSLG
