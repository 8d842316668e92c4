/*
 * Binds the battle entry, its records and its enums to the script environment, and converts script
 * values into the C++ records behind them. A record argument may be a bound object or a plain
 * table, which FieldReader copies key by key; lists of records make the same choice for each
 * element. Values of the wrong kind found by these readers throw ArenaSLGError with a path to the
 * bad field. A record is read completely before it is handed to ArenaSLGLuaUtil, so a failed read
 * leaves the stored state as it was.
 */
#include "arena/battle/ArenaSLGLuaUtil_lua.h"

#include <lua.hpp>

#include <limits>
#include <string>

#include "arena/battle/ArenaSLGError.h"
#include "arena/battle/ArenaSLGLuaUtil.h"
#include "arena/battle/EActionType.h"
#include "arena/battle/ETeam.h"
#include "arena/units/ESolider.h"
#include "arena/units/EUnitType.h"
#include "platform/script/ScriptEnv.h"

namespace ArenaSLG {

namespace {

using platform::script::LuaRef;

// Restores the stack height however the reading ends.
class StackGuard {
public:
    // Remembers the height on entry; the destructor cuts the stack back to it, also when an
    // exception passes over half-read values.
    explicit StackGuard(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
    ~StackGuard() { lua_settop(L_, top_); }
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

private:
    lua_State* L_;
    int top_;
};

// The message names the type of the value at index, so that value must still be on the stack when
// this is called.
[[noreturn]] void Fail(const std::string& where, const char* expected, lua_State* L, int index) {
    throw ArenaSLGError(where + ": " + expected + " expected, got " + luaL_typename(L, index));
}

// Reads the fields of one record from the table at `table`; a missing key keeps the default.
class FieldReader {
public:
    // A relative index such as -1 would point elsewhere once Fetch pushes a value, so it is made
    // absolute here. The table must stay in its slot for as long as the reader is used.
    FieldReader(lua_State* L, int table, std::string record)
        : L_(L), table_(lua_absindex(L, table)), record_(std::move(record)) {}

    // Takes whatever Lua can convert to an integer, so the string "7" passes as well as the number
    // 7. The output is written only after both tests have passed.
    template <class T>
    void Integer(const char* key, T& out) {
        if (!Fetch(key)) return;
        int isnum = 0;
        const lua_Integer v = lua_tointegerx(L_, -1, &isnum);
        if (!isnum) Fail(Where(key), "integer", L_, -1);
        // Tested before the cast, which could otherwise change the value silently: a 32-bit field
        // refuses 3000000000.
        if (v < static_cast<lua_Integer>(std::numeric_limits<T>::min()) ||
            v > static_cast<lua_Integer>(std::numeric_limits<T>::max()))
            throw ArenaSLGError(Where(key) + ": " + std::to_string(v) + " is out of range");
        out = static_cast<T>(v);
        // Keeps the stack level from field to field; after a throw, the guard in the calling
        // function removes what is left.
        lua_pop(L_, 1);
    }
    template <class T>
    void Number(const char* key, T& out) {
        if (!Fetch(key)) return;
        int isnum = 0;
        const lua_Number v = lua_tonumberx(L_, -1, &isnum);
        if (!isnum) Fail(Where(key), "number", L_, -1);
        out = static_cast<T>(v);
        lua_pop(L_, 1);
    }
    void String(const char* key, std::string& out) {
        if (!Fetch(key)) return;
        // lua_tolstring turns a number into a string in its stack slot. That slot holds the value
        // Fetch pushed, so the script's table keeps its number.
        if (lua_type(L_, -1) != LUA_TSTRING && lua_type(L_, -1) != LUA_TNUMBER) Fail(Where(key), "string", L_, -1);
        size_t n = 0;
        const char* s = lua_tolstring(L_, -1, &n);
        // Copied by length, so embedded zero bytes survive, and before the pop, after which Lua
        // may free the text.
        out.assign(s, n);
        lua_pop(L_, 1);
    }
    // Calls read(L, index, where) for each element of the list under `key`; false when the key
    // is missing.
    template <class F>
    bool List(const char* key, F read) {
        // A missing list is told apart from an empty one: ReportFromTable refuses a report without
        // units but accepts an empty units table.
        if (!Fetch(key)) return false;
        if (!lua_istable(L_, -1)) Fail(Where(key), "list", L_, -1);
        const int list = lua_gettop(L_);
        // The raw length runs no metamethod. In a list with nil holes it may stop at a hole, so
        // elements past it may not be read.
        const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L_, list));
        for (lua_Integer k = 1; k <= n; ++k) {
            lua_rawgeti(L_, list, k);
            // Paths grow with nesting, so a bad value can be reported as
            // OnReceiveReport.units[2].hp, counting from 1 as Lua does.
            read(L_, lua_gettop(L_), Where(key) + "[" + std::to_string(k) + "]");
            // Drops the element and anything read left above the list, so the stack does not grow
            // with the list.
            lua_settop(L_, list);
        }
        lua_pop(L_, 1);
        return true;
    }

private:
    // Pushes t[key] (raw: a script's metamethods never run inside the host); false (nothing
    // pushed) when it is nil.
    bool Fetch(const char* key) {
        // lua_rawget replaces the pushed key with the value, so exactly one slot is left for the
        // caller to pop.
        lua_pushstring(L_, key);
        lua_rawget(L_, table_);
        if (!lua_isnil(L_, -1)) return true;
        lua_pop(L_, 1);
        return false;
    }
    std::string Where(const char* key) const { return record_ + "." + key; }

    lua_State* L_;
    int table_;
    std::string record_;
};

// A record argument: the bound record itself, or a table of its fields.
template <class T, class FromTable>
std::shared_ptr<T> RecordAt(lua_State* L, int index, const std::string& where, FromTable fromTable) {
    // Bound objects are tested first and go to the script layer's own reader; anything else has to
    // be a table.
    if (platform::script::detail::ToBox(L, index)) return platform::script::Stack<std::shared_ptr<T>>::Get(L, index);
    if (!lua_istable(L, index)) Fail(where, "table", L, index);
    return fromTable(L, index, where);
}

// Keys the table lacks keep the record's defaults, and keys not listed here are ignored. A new
// field therefore needs a line here before scripts can pass it in a table.
std::shared_ptr<SlgBattleReportUnitData> UnitFromTable(lua_State* L, int index, const std::string& where) {
    auto u = std::make_shared<SlgBattleReportUnitData>();
    FieldReader r(L, index, where);
    r.Integer("unitId", u->unitId);
    r.Integer("type", u->type);
    r.Integer("side", u->side);
    r.Integer("x", u->x);
    r.Integer("y", u->y);
    r.Integer("hp", u->hp);
    r.Integer("amount", u->amount);
    r.Integer("monsterAttrId", u->monsterAttrId);
    r.Integer("soldierType", u->soldierType);
    r.Integer("heroId", u->heroId);
    r.Integer("heroSkillTimeInit", u->heroSkillTimeInit);
    r.Integer("heroSkillTimeCoolDown", u->heroSkillTimeCoolDown);
    r.Integer("heroLevel", u->heroLevel);
    r.Integer("heroStarLevel", u->heroStarLevel);
    r.Integer("heroStrengthenLevel", u->heroStrengthenLevel);
    r.String("heroSkin", u->heroSkin);
    r.Integer("transmit", u->transmit);
    return u;
}

// heroSkillDamagePct is the one field read as a number, so it can carry a fraction; the others
// must be integers.
std::shared_ptr<SlgBattleReportActionData> ActionFromTable(lua_State* L, int index, const std::string& where) {
    auto a = std::make_shared<SlgBattleReportActionData>();
    FieldReader r(L, index, where);
    r.Integer("unitId", a->unitId);
    r.Integer("type", a->type);
    r.Integer("time", a->time);
    r.Integer("currentX", a->currentX);
    r.Integer("currentY", a->currentY);
    r.Integer("sourceX", a->sourceX);
    r.Integer("sourceY", a->sourceY);
    r.Integer("targetUnitId", a->targetUnitId);
    r.Integer("targetHarm", a->targetHarm);
    r.Integer("targetDeadAmount", a->targetDeadAmount);
    r.Number("heroSkillDamagePct", a->heroSkillDamagePct);
    return a;
}

std::shared_ptr<SLGBattleReportS2CData> ReportFromTable(lua_State* L, int index, const std::string& where) {
    auto report = std::make_shared<SLGBattleReportS2CData>();
    FieldReader r(L, index, where);
    r.Integer("winSide", report->winSide);
    r.Integer("reportType", report->reportType);
    // One list may mix bound units and plain tables, since each element is tested by itself.
    const bool hasUnits = r.List("units", [&](lua_State* S, int i, const std::string& at) {
        report->units.push_back(RecordAt<SlgBattleReportUnitData>(S, i, at, UnitFromTable));
    });
    if (!hasUnits) throw ArenaSLGError(where + ": the battle report has no units");
    // Gathered apart because the report's field is optional: a missing list leaves it unset, an
    // empty one sets it to empty. The boss rewrite refuses a boss report only when it is unset.
    std::vector<std::shared_ptr<SlgBattleReportActionData>> actions;
    if (r.List("actions", [&](lua_State* S, int i, const std::string& at) {
            actions.push_back(RecordAt<SlgBattleReportActionData>(S, i, at, ActionFromTable));
        }))
        report->actions = std::move(actions);
    return report;
}

std::shared_ptr<ArmyTypeAttrItemData> ArmyRowFromTable(lua_State* L, int index, const std::string& where) {
    auto row = std::make_shared<ArmyTypeAttrItemData>();
    FieldReader r(L, index, where);
    r.Integer("ID", row->ID);
    r.Integer("AttackCD", row->AttackCD);
    r.Integer("MoveCD", row->MoveCD);
    return row;
}

// The result of List is not tested, so a table without datas gives an empty army table instead of
// an error.
std::shared_ptr<ArmyTypeAttrData> ArmyFromTable(lua_State* L, int index, const std::string& where) {
    auto army = std::make_shared<ArmyTypeAttrData>();
    FieldReader r(L, index, where);
    r.List("datas", [&](lua_State* S, int i, const std::string& at) {
        army->datas.push_back(RecordAt<ArmyTypeAttrItemData>(S, i, at, ArmyRowFromTable));
    });
    return army;
}

std::shared_ptr<SLGBattleHeroSkillData> HeroSkillFromTable(lua_State* L, int index, const std::string& where) {
    auto skill = std::make_shared<SLGBattleHeroSkillData>();
    FieldReader r(L, index, where);
    r.Integer("UnitId", skill->UnitId);
    r.Integer("HeroId", skill->HeroId);
    r.List("SkillReleaseTime", [&](lua_State* S, int i, const std::string& at) {
        // Elements are plain numbers, so they are read straight from the slot, and List removes
        // each one afterwards.
        int isnum = 0;
        const lua_Number v = lua_tonumberx(S, i, &isnum);
        if (!isnum) Fail(at, "number", S, i);
        skill->SkillReleaseTime.push_back(static_cast<float>(v));
    });
    return skill;
}

// A record from a script value; none for nil.
template <class T, class FromTable>
std::shared_ptr<T> RecordFrom(const LuaRef& value, const std::string& where, FromTable fromTable) {
    // A null result means different things to the callers: OnReceiveReport refuses it, while
    // SetArmyData stores it and so clears the army table.
    if (!value.Valid()) return nullptr;
    lua_State* L = value.state();
    // Made before the push, so the pushed value is removed on a normal return as well as on a
    // throw.
    StackGuard guard(L);
    value.Push(L);
    return RecordAt<T>(L, lua_gettop(L), where, fromTable);
}

// Builds a whole new map, which the property setter then assigns, so heroes absent from the table
// are gone afterwards and nil empties the map.
std::map<int, std::shared_ptr<SLGBattleHeroSkillData>> HeroSkillDictFrom(const LuaRef& value) {
    std::map<int, std::shared_ptr<SLGBattleHeroSkillData>> dict;
    if (!value.Valid()) return dict;
    lua_State* L = value.state();
    StackGuard guard(L);
    value.Push(L);
    const int table = lua_gettop(L);
    if (!lua_istable(L, table)) Fail("HeroSkillInfoDict", "table", L, table);
    // lua_next starts from a nil key and takes the previous key from the top of the stack at each
    // step.
    lua_pushnil(L);
    while (lua_next(L, table)) {
        int isnum = 0;
        const lua_Integer heroId = lua_tointegerx(L, -2, &isnum);
        if (!isnum || heroId < std::numeric_limits<int>::min() || heroId > std::numeric_limits<int>::max())
            throw ArenaSLGError("HeroSkillInfoDict: hero ids are integers");
        const std::string at = "HeroSkillInfoDict[" + std::to_string(heroId) + "]";
        // The table's key decides the hero; the record's own HeroId is not compared with it.
        dict[static_cast<int>(heroId)] = RecordAt<SLGBattleHeroSkillData>(L, lua_gettop(L), at, HeroSkillFromTable);
        // Pops only the value. The key must stay on top, or lua_next could not find its place.
        lua_pop(L, 1);
    }
    return dict;
}

// Gives scripts direct access to the records' fields. The table readers above use the same names
// as keys, so renaming a field means changing both.
void BindRecords(platform::script::ScriptEnv& env) {
    env.BindClass<SlgBattleReportUnitData>("ArenaSLG.SlgBattleReportUnitData")
        .Field("unitId", &SlgBattleReportUnitData::unitId)
        .Field("type", &SlgBattleReportUnitData::type)
        .Field("side", &SlgBattleReportUnitData::side)
        .Field("x", &SlgBattleReportUnitData::x)
        .Field("y", &SlgBattleReportUnitData::y)
        .Field("hp", &SlgBattleReportUnitData::hp)
        .Field("amount", &SlgBattleReportUnitData::amount)
        .Field("monsterAttrId", &SlgBattleReportUnitData::monsterAttrId)
        .Field("soldierType", &SlgBattleReportUnitData::soldierType)
        .Field("heroId", &SlgBattleReportUnitData::heroId)
        .Field("heroSkillTimeInit", &SlgBattleReportUnitData::heroSkillTimeInit)
        .Field("heroSkillTimeCoolDown", &SlgBattleReportUnitData::heroSkillTimeCoolDown)
        .Field("heroLevel", &SlgBattleReportUnitData::heroLevel)
        .Field("heroStarLevel", &SlgBattleReportUnitData::heroStarLevel)
        .Field("heroStrengthenLevel", &SlgBattleReportUnitData::heroStrengthenLevel)
        .Field("heroSkin", &SlgBattleReportUnitData::heroSkin)
        .Field("transmit", &SlgBattleReportUnitData::transmit)
        .Method("GetUnitHp", &SlgBattleReportUnitData::GetUnitHp);
    env.BindClass<SlgBattleReportActionData>("ArenaSLG.SlgBattleReportActionData")
        .Field("unitId", &SlgBattleReportActionData::unitId)
        .Field("type", &SlgBattleReportActionData::type)
        .Field("time", &SlgBattleReportActionData::time)
        .Field("currentX", &SlgBattleReportActionData::currentX)
        .Field("currentY", &SlgBattleReportActionData::currentY)
        .Field("sourceX", &SlgBattleReportActionData::sourceX)
        .Field("sourceY", &SlgBattleReportActionData::sourceY)
        .Field("targetUnitId", &SlgBattleReportActionData::targetUnitId)
        .Field("targetHarm", &SlgBattleReportActionData::targetHarm)
        .Field("targetDeadAmount", &SlgBattleReportActionData::targetDeadAmount)
        .Field("heroSkillDamagePct", &SlgBattleReportActionData::heroSkillDamagePct)
        .Method("GetHurtValue", &SlgBattleReportActionData::GetHurtValue);
    env.BindClass<SLGBattleReportS2CData>("ArenaSLG.SLGBattleReportS2CData")
        .Field("winSide", &SLGBattleReportS2CData::winSide)
        .Field("reportType", &SLGBattleReportS2CData::reportType)
        .Field("units", &SLGBattleReportS2CData::units)
        .Field("actions", &SLGBattleReportS2CData::actions);
    env.BindClass<ArmyTypeAttrItemData>("ArenaSLG.ArmyTypeAttrItemData")
        .Field("ID", &ArmyTypeAttrItemData::ID)
        .Field("AttackCD", &ArmyTypeAttrItemData::AttackCD)
        .Field("MoveCD", &ArmyTypeAttrItemData::MoveCD);
    env.BindClass<ArmyTypeAttrData>("ArenaSLG.ArmyTypeAttrData").Field("datas", &ArmyTypeAttrData::datas);
    env.BindClass<SLGBattleHeroSkillData>("ArenaSLG.SLGBattleHeroSkillData")
        .Field("UnitId", &SLGBattleHeroSkillData::UnitId)
        .Field("HeroId", &SLGBattleHeroSkillData::HeroId)
        .Field("SkillReleaseTime", &SLGBattleHeroSkillData::SkillReleaseTime);
}

// The records keep kinds and sides as plain integers, which the battle code compares with these
// enumerators after a cast.
void BindEnums(platform::script::ScriptEnv& env) {
    env.BindEnum<ETeam>("ArenaSLG.ETeam", {{"self", ETeam::self}, {"Enemy", ETeam::Enemy}});
    env.BindEnum<EUnitType>("ArenaSLG.EUnitType", {{"Solider", EUnitType::Solider},
                                                   {"Monster", EUnitType::Monster},
                                                   {"MonsterBoss", EUnitType::MonsterBoss},
                                                   {"MonsterSoldier", EUnitType::MonsterSoldier}});
    env.BindEnum<ESolider>("ArenaSLG.ESolider", {{"None", ESolider::None},
                                                 {"Warrior", ESolider::Warrior},
                                                 {"Cavalry", ESolider::Cavalry},
                                                 {"Archer", ESolider::Archer},
                                                 {"Ballista", ESolider::Ballista},
                                                 {"Boss", ESolider::Boss},
                                                 {"Hero", ESolider::Hero}});
    env.BindEnum<EActionType>(
        "ArenaSLG.EActionType",
        {{"Move", EActionType::Move}, {"Attack", EActionType::Attack}, {"ReadyMove", EActionType::ReadyMove}});
}

}  // namespace

// The functions forward to ArenaSLGLuaUtil, while the property setters write its static fields
// directly and skip the work its functions do.
void BindArenaSLGLuaUtil(platform::script::ScriptEnv& env) {
    using U = ArenaSLGLuaUtil;
    using platform::engine::Vector3;
    BindEnums(env);
    BindRecords(env);
    env.BindClass<ArenaSLGLuaUtil>("ArenaSLG.ArenaSLGLuaUtil")
        .StaticFunction("OnReceiveReport",
                        [](LuaRef t) {
                            auto report = RecordFrom<SLGBattleReportS2CData>(t, "OnReceiveReport", ReportFromTable);
                            U::OnReceiveReport(std::move(report));
                        })
        .StaticFunction("SetArmyData",
                        [](LuaRef t) { U::SetArmyData(RecordFrom<ArmyTypeAttrData>(t, "SetArmyData", ArmyFromTable)); })
        .StaticFunction("SetIsPreview", [](bool isPreVIew) { U::SetIsPreview(isPreVIew); })
        .StaticFunction("SetFightBossData",
                        [](std::string path, float size, float scale, int idleRandom, Vector3 offset,
                           std::optional<std::vector<int>> skills) {
                            // SetFightBossData stores idleRandom plus one, while the idleRandom
                            // property below stores its value unchanged: 1 becomes 2 here and
                            // stays 1 there.
                            U::SetFightBossData(path, size, scale, idleRandom, offset, std::move(skills));
                        })
        .StaticFunction("OnSceneComplete", [] { U::OnSceneComplete(); })
        .StaticFunction("ChangeFormations",
                        [](int soldierType, int side, float time) { U::ChangeFormations(soldierType, side, time); })
        .StaticFunction("OnLevelScene", [] { U::OnLevelScene(); })
        .StaticFunction("GetHeroSkillInfos",
                        [](int heroId, int skillIndex) { return U::GetHeroSkillInfos(heroId, skillIndex); })
        .StaticFunction("GetHeroIdByUnit", [](int64_t unitId) { return U::GetHeroIdByUnit(unitId); })
        .StaticFunction("GetUnitSoldierType", [](int64_t unitId) { return U::GetUnitSoldierType(unitId); })
        .StaticFunction("GetUnitType", [](int64_t unitId) { return U::GetUnitType(unitId); })
        .StaticFunction("GetArenaSLGVersion", [] { return U::GetArenaSLGVersion(); })
        .StaticProperty(
            "ReportS2CData", [] { return U::ReportS2CData; },
            [](LuaRef v) {
                // Only swaps the report: the unit index is not rebuilt and no boss rewrite runs,
                // so the unit queries go on answering from the existing index. OnReceiveReport
                // does all three steps.
                U::ReportS2CData = RecordFrom<SLGBattleReportS2CData>(v, "ReportS2CData", ReportFromTable);
            })
        .StaticProperty(
            "ArmyTypeAttrData", [] { return U::ArmyTypeAttrData; },
            [](LuaRef v) { U::ArmyTypeAttrData = RecordFrom<ArmyTypeAttrData>(v, "ArmyTypeAttrData", ArmyFromTable); })
        .StaticProperty(
            "IsPreview", [] { return U::IsPreview; }, [](bool v) { U::IsPreview = v; })
        .StaticProperty(
            "HeroSkillInfoDict", [] { return U::HeroSkillInfoDict; },
            [](LuaRef v) { U::HeroSkillInfoDict = HeroSkillDictFrom(v); })
        .StaticProperty(
            "isFightBoss", [] { return U::isFightBoss; }, [](bool v) { U::isFightBoss = v; })
        .StaticProperty(
            "bossPrefabPath", [] { return U::bossPrefabPath; }, [](std::string v) { U::bossPrefabPath = std::move(v); })
        .StaticProperty(
            "prefabScale", [] { return U::prefabScale; }, [](float v) { U::prefabScale = v; })
        .StaticProperty(
            "prefabSize", [] { return U::prefabSize; }, [](float v) { U::prefabSize = v; })
        .StaticProperty(
            "prefabPosiOffset", [] { return U::prefabPosiOffset; }, [](Vector3 v) { U::prefabPosiOffset = v; })
        .StaticProperty(
            "idleRandom", [] { return U::idleRandom; }, [](int v) { U::idleRandom = v; })
        .StaticProperty(
            "skillIdList", [] { return U::skillIdList; },
            [](std::optional<std::vector<int>> v) { U::skillIdList = std::move(v); })
        .StaticProperty(
            "bossAttackTime", [] { return U::bossAttackTime; }, [](float v) { U::bossAttackTime = v; })
        .StaticProperty(
            "unitAddTime", [] { return U::unitAddTime; }, [](float v) { U::unitAddTime = v; });
}

}  // namespace ArenaSLG
