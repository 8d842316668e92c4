/*
 * Builds battle report records in memory, with no file or network behind them. Small builders fill
 * one unit or one action each, an attack being a move that stays in place, and the whole-battle
 * report strings them together in time order. The army table is built apart from the report. Each
 * call makes new objects, so a test may change what it gets without touching another's.
 */
#pragma once
// The battle report of the whole-battle fixture (4 units, 8 actions) and small builders for
// reports of other shapes. Header only: the programs that include it link the arena library.
#include <memory>
#include <vector>

#include "arena/battle/SLGBattleReportS2CData.h"
#include "arena/units/ArmyTypeAttrData.h"

namespace kdvtest::arena {

using ArenaSLG::ArmyTypeAttrData;
using ArenaSLG::SlgBattleReportActionData;
using ArenaSLG::SLGBattleReportS2CData;
using ArenaSLG::SlgBattleReportUnitData;

inline std::shared_ptr<SlgBattleReportUnitData> Unit(int64_t id, int side, int x, int y, int64_t amount,
                                                     int soldierType, int heroId = 0, int type = 0) {
    // The unit starts at full strength: hp is set to the same number as amount.
    auto u = std::make_shared<SlgBattleReportUnitData>();
    u->unitId = id;
    u->side = side;
    u->x = x;
    u->y = y;
    u->amount = amount;
    u->hp = amount;
    u->soldierType = soldierType;
    u->heroId = heroId;
    u->type = type;
    return u;
}

inline std::shared_ptr<SlgBattleReportActionData> Move(int64_t unit, int time, int sx, int sy, int cx, int cy,
                                                       int type = 0) {
    auto a = std::make_shared<SlgBattleReportActionData>();
    a->unitId = unit;
    a->type = type;
    a->time = time;
    a->sourceX = sx;
    a->sourceY = sy;
    a->currentX = cx;
    a->currentY = cy;
    return a;
}

inline std::shared_ptr<SlgBattleReportActionData> Attack(int64_t unit, int time, int cx, int cy, int32_t target,
                                                         int64_t dead, double heroPct = 0) {
    // Source and current cell are both (cx, cy), so the attacker stays where it is; type 1 sets
    // the action apart from a plain move, whose default is 0.
    auto a = Move(unit, time, cx, cy, cx, cy, 1);
    a->targetUnitId = target;
    a->targetDeadAmount = dead;
    a->targetHarm = dead;
    a->heroSkillDamagePct = heroPct;
    return a;
}

// Rows ID 1..4 (and 5 for the boss): AttackCD / MoveCD in ms.
inline std::shared_ptr<ArmyTypeAttrData> FixtureArmy() {
    auto army = std::make_shared<ArmyTypeAttrData>();
    // IDs follow the row order from 1, so {1500, 1000} becomes ID 3; inserting a row in the middle
    // renumbers those after it.
    const int rows[][2] = {{1000, 1000}, {1000, 800}, {1500, 1000}, {1000, 2000}, {1000, 1000}};
    int id = 1;
    for (const auto& r : rows) {
        auto row = std::make_shared<ArenaSLG::ArmyTypeAttrItemData>();
        row->ID = id++;
        row->AttackCD = r[0];
        row->MoveCD = r[1];
        army->datas.push_back(row);
    }
    return army;
}

// U1 11 warrior + hero 101 on (1,11), U2 12 archers (2,12), U3 21 warriors (1,2), U4 22 ballista (2,1).
inline std::shared_ptr<SLGBattleReportS2CData> FixtureReport() {
    auto r = std::make_shared<SLGBattleReportS2CData>();
    r->winSide = 1;
    r->reportType = 0;
    r->units = {Unit(11, 1, 1, 11, 12, 1, 101), Unit(12, 1, 2, 12, 12, 3), Unit(21, 2, 1, 2, 12, 1),
                Unit(22, 2, 2, 1, 1, 4)};
    // The list has to exist before it is dereferenced on the next line.
    r->actions.emplace();
    auto& a = *r->actions;
    // Each move starts where the unit's last one ended: 11 goes from y 11 to 9, then to 8, and
    // attacks from there.
    a.push_back(Move(11, 0, 1, 11, 1, 9));
    a.push_back(Move(21, 0, 1, 2, 1, 5));
    a.push_back(Move(11, 1000, 1, 9, 1, 8));
    a.push_back(Attack(11, 2000, 1, 8, 21, 4));
    a.push_back(Attack(21, 2000, 1, 5, 11, 3));
    a.push_back(Attack(12, 2000, 2, 12, 21, 2));
    a.push_back(Attack(22, 2000, 2, 1, 12, 1));
    // This blow finishes unit 21: 4 + 2 + 6 = 12, its whole starting amount. It is also the only
    // action with a hero percentage, and unit 11 is the only unit with a hero.
    a.push_back(Attack(11, 3000, 1, 8, 21, 6, 1.5));
    return r;
}

}  // namespace kdvtest::arena
