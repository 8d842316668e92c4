/*
 * Keeps the battle's shared settings and report, and turns a report with a boss in it into a
 * boss-fight replay. OnReceiveReport stores the report, indexes its units by id and then calls the
 * rewrite, which reads that index and, for a boss fight, installs a new report and indexes it
 * again. The unit queries read the same index, so they answer for the report last indexed. Calls
 * that act on the running battle go through the driver registry and throw when no driver is found.
 */
#include "arena/battle/ArenaSLGLuaUtil.h"

#include <algorithm>
#include <unordered_set>

#include "arena/battle/ArenaSLGDriverRegistry.h"
#include "arena/battle/ArenaSLGError.h"
#include "arena/battle/EActionType.h"
#include "arena/battle/ETeam.h"
#include "arena/units/ESolider.h"
#include "arena/units/EUnitType.h"
#include "platform/engine/scene/SceneObject.h"

namespace ArenaSLG {

namespace {

using ActionPtr = std::shared_ptr<SlgBattleReportActionData>;

struct Cell {
    int x = 0;
    int y = 0;
};

// Turns a missing driver into an error naming the script call, so callers can use the reference
// without a null test.
IArenaSLGDriver& RequireDriver(const char* operation) {
    IArenaSLGDriver* driver = ArenaSLGDriverRegistry::GetInstance();
    if (!driver) throw ArenaSLGError(std::string("ArenaSLGLuaUtil.") + operation + ": no battle driver is loaded");
    return *driver;
}

ActionPtr MakeAction(int64_t unitId, EActionType type, int time, Cell source, Cell current) {
    auto a = std::make_shared<SlgBattleReportActionData>();
    a->unitId = unitId;
    a->type = static_cast<int>(type);
    a->time = time;
    a->sourceX = source.x;
    a->sourceY = source.y;
    a->currentX = current.x;
    a->currentY = current.y;
    return a;
}

// Where an own unit stands to fight the boss; nullopt for kinds that do not walk up.
std::optional<Cell> ApproachCell(const SlgBattleReportUnitData& unit) {
    switch (static_cast<ESolider>(unit.soldierType)) {
        case ESolider::Warrior: return Cell{unit.x, unit.y - 1};
        case ESolider::Archer: return Cell{unit.x, unit.y - 2};
        case ESolider::Cavalry:
            // Cavalry in row 11 go to row 10 and one column left, (4, 11) to (3, 10); from column
            // 1 they go right to (2, 10), as a step left would give column 0.
            if (unit.y == 11) return unit.x == 1 ? Cell{2, 10} : Cell{unit.x - 1, 10};
            return Cell{unit.x, unit.y - 2};
        default: return std::nullopt;
    }
}

}  // namespace

void ArenaSLGLuaUtil::OnReceiveReport(std::shared_ptr<SLGBattleReportS2CData> report) {
    if (!report) throw ArenaSLGError("ArenaSLGLuaUtil.OnReceiveReport: no battle report");
    ReportS2CData = std::move(report);
    RebuildUnitIndex(*ReportS2CData);
    FightBossRewrite();
}

void ArenaSLGLuaUtil::RebuildUnitIndex(const SLGBattleReportS2CData& report) {
    mUnitBaseInfoDict.clear();
    for (const auto& unit : report.units) {
        // A null entry stops the rebuild here, since the rewrite dereferences every unit.
        if (!unit) throw ArenaSLGError("battle report: a unit is missing");
        if (!mUnitBaseInfoDict.emplace(unit->unitId, unit).second)
            throw ArenaSLGError("battle report: duplicate unit id " + std::to_string(unit->unitId));
    }
}

void ArenaSLGLuaUtil::FightBossRewrite() {
    const SLGBattleReportS2CData& received = *ReportS2CData;
    auto rewritten = std::make_shared<SLGBattleReportS2CData>();
    rewritten->winSide = received.winSide;
    rewritten->reportType = 0;

    const auto isBoss = [](const SlgBattleReportUnitData& unit) {
        const bool monster =
            unit.type == static_cast<int>(EUnitType::Monster) || unit.type == static_cast<int>(EUnitType::MonsterBoss);
        return monster && unit.monsterAttrId > 0;
    };
    // Tested before the loop below, which writes soldierType into unit records shared with the
    // received report.
    if (!received.actions &&
        std::any_of(received.units.begin(), received.units.end(), [&](const auto& unit) { return isBoss(*unit); })) {
        // The received report stays installed untouched; it is no boss fight to replay.
        isFightBoss = false;
        throw ArenaSLGError("battle report: a boss fight needs the report's actions");
    }

    std::unordered_set<int64_t> enemies;
    std::optional<int64_t> bossId;
    for (const auto& unit : received.units) {
        if (unit->side == static_cast<int>(ETeam::Enemy)) enemies.insert(unit->unitId);
        if (isBoss(*unit)) {
            unit->soldierType = static_cast<int>(ESolider::Boss);
            // With several bosses in the list, the last one gives the id.
            bossId = unit->unitId;
        }
        rewritten->units.push_back(unit);
    }
    isFightBoss = bossId.has_value();
    if (!isFightBoss) return;

    // The settings are seconds and report times are milliseconds: 2.5 gives 2500.
    const int attackAt = static_cast<int>(bossAttackTime * 1000);
    const int unitAddAt = static_cast<int>(unitAddTime * 1000);
    auto& out = rewritten->actions.emplace();
    out.push_back(MakeAction(*bossId, EActionType::ReadyMove, 0, {2, 5}, {2, 7}));

    bool bossAttackAdded = false;
    std::unordered_set<int64_t> walkedUp;  // own units whose first action was seen
    for (const auto& source : *received.actions) {
        if (!source) continue;
        // Inserted once, ahead of the first source action at or after attackAt: with 2500 and
        // actions at 2000 and 3000, it lands between them.
        if (!bossAttackAdded && source->time >= attackAt) {
            out.push_back(MakeAction(*bossId, EActionType::Attack, attackAt, {0, 0}, {2, 7}));
            bossAttackAdded = true;
        }
        auto it = mUnitBaseInfoDict.find(source->unitId);
        if (it == mUnitBaseInfoDict.end()) continue;
        // Works on a copy, so the received report's actions keep their values.
        auto action = std::make_shared<SlgBattleReportActionData>(*source);
        if (enemies.count(action->unitId)) {
            out.push_back(action);
            continue;
        }
        action->targetUnitId = static_cast<int32_t>(*bossId);
        const SlgBattleReportUnitData& unit = *it->second;
        const bool isMove = action->type == static_cast<int>(EActionType::Move);
        if (const auto approach = ApproachCell(unit)) {
            // The insert succeeds only on a unit's first action, which becomes the walk from its
            // own cell to the approach cell whatever its type was, at its original time. A Warrior
            // at (3, 9) walks to (3, 8).
            if (walkedUp.insert(unit.unitId).second) {
                action->type = static_cast<int>(EActionType::ReadyMove);
                action->sourceX = unit.x;
                action->sourceY = unit.y;
                action->currentX = approach->x;
                action->currentY = approach->y;
                out.push_back(action);
                continue;
            }
            action->currentX = approach->x;
            action->currentY = approach->y;
            // Later actions wait for unitAddAt: with 2500, one at 1800 moves to 2500 and one at
            // 3000 keeps its time.
            if (action->time < unitAddAt) action->time = unitAddAt;
            // Further moves are dropped, as the first action already brought the unit to its cell.
            if (!isMove) out.push_back(action);
        } else if (unit.soldierType == static_cast<int>(ESolider::Ballista)) {
            // A Ballista has no approach cell, so its moves are dropped and its first action gets
            // no special treatment.
            if (isMove) continue;
            if (action->time < unitAddAt) action->time = unitAddAt;
            out.push_back(action);
        } else {
            // Other kinds keep their type, cells and time; only the target was changed to the
            // boss.
            out.push_back(action);
        }
    }

    ReportS2CData = rewritten;
    RebuildUnitIndex(*ReportS2CData);
}

void ArenaSLGLuaUtil::SetArmyData(std::shared_ptr<ArenaSLG::ArmyTypeAttrData> data) {
    ArmyTypeAttrData = std::move(data);
}

void ArenaSLGLuaUtil::SetIsPreview(bool isPreVIew) { IsPreview = isPreVIew; }

void ArenaSLGLuaUtil::SetFightBossData(const std::string& p_bossPrefabPath, float p_size, float p_prefabScale,
                                       int p_idleRandom, const platform::engine::Vector3& p_prefabPosiOffset,
                                       std::optional<std::vector<int>> p_skillIdList) {
    isFightBoss = true;
    bossPrefabPath = p_bossPrefabPath;
    prefabSize = p_size;
    prefabScale = p_prefabScale;
    prefabPosiOffset = p_prefabPosiOffset;
    // Stored one above the argument: 1 gives 2, the field's initial value.
    idleRandom = p_idleRandom + 1;
    skillIdList = std::move(p_skillIdList);
}

void ArenaSLGLuaUtil::OnSceneComplete() { RequireDriver("OnSceneComplete").StartPlay(); }

void ArenaSLGLuaUtil::ChangeFormations(int useSoldierType, int side, float time) {
    RequireDriver("ChangeFormations").ChangeFormations(useSoldierType, side, time);
}

void ArenaSLGLuaUtil::OnLevelScene() {
    isFightBoss = false;
    bossPrefabPath.clear();
    skillIdList.reset();
    IArenaSLGDriver& driver = RequireDriver("OnLevelScene");
    // Fetched before Finish and destroyed after it. The cached instance is reset last, so a later
    // lookup does not get the destroyed driver.
    platform::engine::SceneObject* driverObject = driver.DriverObject();
    driver.Finish();
    if (driverObject) platform::engine::SceneObject::Destroy(driverObject);
    ArenaSLGDriverRegistry::ResetInstance();
    HeroSkillInfoDict.clear();
}

float ArenaSLGLuaUtil::GetHeroSkillInfos(int heroId, int skillIndex) {
    if (skillIndex < 0)
        throw ArenaSLGError("ArenaSLGLuaUtil.GetHeroSkillInfos: skill index " + std::to_string(skillIndex) +
                            " is out of range");
    auto it = HeroSkillInfoDict.find(heroId);
    // An unknown hero, a null record or an index past the list gives -1; only a negative index
    // throws.
    if (it == HeroSkillInfoDict.end() || !it->second) return -1;
    const auto& times = it->second->SkillReleaseTime;
    if (static_cast<size_t>(skillIndex) >= times.size()) return -1;
    return times[static_cast<size_t>(skillIndex)];
}

// The record is owned by the index and the report, so the pointer must not be kept beyond them.
const SlgBattleReportUnitData* ArenaSLGLuaUtil::FindUnit(int64_t unitId) {
    auto it = mUnitBaseInfoDict.find(unitId);
    return it == mUnitBaseInfoDict.end() ? nullptr : it->second.get();
}

int ArenaSLGLuaUtil::GetHeroIdByUnit(int64_t unitId) {
    const auto* unit = FindUnit(unitId);
    return unit ? unit->heroId : -1;
}

int ArenaSLGLuaUtil::GetUnitSoldierType(int64_t unitId) {
    const auto* unit = FindUnit(unitId);
    return unit ? unit->soldierType : -1;
}

int ArenaSLGLuaUtil::GetUnitType(int64_t unitId) {
    const auto* unit = FindUnit(unitId);
    // An unknown unit gives 0 here, unlike the -1 of the two queries above.
    return unit ? unit->type : 0;
}

// The values repeat the header's initializers, so a changed default has to be changed in both
// places.
void ArenaSLGLuaUtil::ResetForTests() {
    ReportS2CData.reset();
    ArmyTypeAttrData.reset();
    IsPreview = false;
    HeroSkillInfoDict.clear();
    mUnitBaseInfoDict.clear();
    isFightBoss = false;
    bossPrefabPath = "Prefab/March/Boss_Zerg_Queen_LL.prefab";
    prefabScale = 2;
    prefabSize = 4;
    prefabPosiOffset = {0, 0, 0};
    idleRandom = 2;
    skillIdList = std::vector<int>{4, 5};
    bossAttackTime = 2.5f;
    unitAddTime = 2.5f;
}

}  // namespace ArenaSLG
