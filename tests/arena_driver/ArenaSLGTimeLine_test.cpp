/*
 * Checks how a battle report and the army table become a timeline: actions gathered into buckets
 * by start time, each action with a duration, plus a finish time, a result time and the release
 * times of hero skills. The tests take the fixture or build small reports by hand, pass them
 * through one build helper and read the result; the merging of moves is also tested directly on a
 * hand-made list. Report times are in milliseconds, the results in seconds.
 */
#include <gtest/gtest.h>

#include <set>

#include "ArenaReportFixture.h"
#include "arena/battle/ArenaSLGError.h"
#include "arena/battle/ArenaSLGTimeLine.h"

using ArenaSLG::ArenaSLGTimeLine;
using ArenaSLG::EActionType;
using namespace kdvtest::arena;

namespace {

// Every unit has a formation unless its id is in without. The input holds plain pointers to the
// report and the army, so both must outlive the Build call.
ArenaSLGTimeLine::Result BuildFor(const SLGBattleReportS2CData& report, const ArmyTypeAttrData& army,
                                  std::set<int64_t> without = {}) {
    ArenaSLGTimeLine::Input in;
    in.report = &report;
    in.army = &army;
    // Captured by value, so the predicate owns its set of ids and does not depend on the
    // parameter.
    in.hasFormation = [without](int64_t id) { return !without.count(id); };
    return ArenaSLGTimeLine::Build(in);
}

// Keeps the bucket's order and any repeats, so a comparison with a list of ids checks the order of
// the actions as well as who acts.
std::vector<int64_t> UnitsOf(const ArenaSLG::TimeUnitData& bucket) {
    std::vector<int64_t> ids;
    for (const auto& a : bucket.Actions) ids.push_back(a->UnitId);
    return ids;
}

}  // namespace

TEST(ArenaSLGTimeLine, FixtureBucketsFinishAndHeroTimes) {
    auto report = FixtureReport();
    auto army = FixtureArmy();
    auto built = BuildFor(*report, *army);

    ASSERT_EQ(built.buckets.size(), 3u);
    EXPECT_FLOAT_EQ(built.buckets[0].Time, 0);
    // Exact: the bucket gate compares them with a clock of exact sixteenths.
    EXPECT_EQ(built.buckets[1].Time, 2.0f);
    EXPECT_EQ(built.buckets[2].Time, 3.0f);
    // Units in the order of their first action: 11, 21, 12, 22.
    EXPECT_EQ(UnitsOf(built.buckets[0]), (std::vector<int64_t>{11, 21}));
    EXPECT_EQ(UnitsOf(built.buckets[1]), (std::vector<int64_t>{11, 21, 12, 22}));
    EXPECT_EQ(UnitsOf(built.buckets[2]), (std::vector<int64_t>{11}));

    // a1 absorbed a3: one move to (1, 8) of both durations.
    const auto& merged = *built.buckets[0].Actions[0];
    EXPECT_EQ(merged.ActionType, EActionType::Move);
    EXPECT_EQ(merged.EndCoord, glm::ivec2(1, 8));
    EXPECT_FLOAT_EQ(merged.LastTime, 2.0f);
    // Index 2 is unit 12, the third in this bucket's order.
    EXPECT_FLOAT_EQ(built.buckets[1].Actions[2]->LastTime, 1.5f);  // archers' AttackCD
    EXPECT_EQ(built.buckets[1].Actions[0]->TargetHarm, 4);

    // The last bucket starts at 3 s and the battle ends at 4 s; the result is shown 5 s after
    // that, at 9 s.
    EXPECT_FLOAT_EQ(built.finishTime, 4);
    EXPECT_FLOAT_EQ(built.showResultTime, 9);
    ASSERT_TRUE(built.heroSkills.count(101));
    EXPECT_EQ(built.heroSkills[101]->UnitId, 11);
    EXPECT_EQ(built.heroSkills[101]->SkillReleaseTime, (std::vector<float>{3}));
}

TEST(ArenaSLGTimeLine, MergesRunsOfMovesOnly) {
    using ArenaSLG::ArenaSLGAction;
    auto make = [](EActionType type, int endX, float last) {
        auto a = std::make_shared<ArenaSLGAction>();
        a->ActionType = type;
        a->EndCoord = {endX, 0};
        a->LastTime = last;
        return a;
    };
    // Move, Move, Attack, Move -> three actions; a ReadyMove joins a run like a Move.
    std::vector<std::shared_ptr<ArenaSLGAction>> list = {
        make(EActionType::Move, 9, 1000), make(EActionType::ReadyMove, 8, 500), make(EActionType::Attack, 8, 1000),
        make(EActionType::Move, 7, 1000)};
    ArenaSLGTimeLine::MergeMoves(list);
    ASSERT_EQ(list.size(), 3u);
    // The run of two takes the end of its last move, x = 8, and the sum of the durations, 1000 +
    // 500 = 1500. The attack breaks the run, so the last move stays an action of its own.
    EXPECT_EQ(list[0]->EndCoord.x, 8);
    EXPECT_FLOAT_EQ(list[0]->LastTime, 1500);
    EXPECT_EQ(list[1]->ActionType, EActionType::Attack);
    EXPECT_EQ(list[2]->EndCoord.x, 7);
}

TEST(ArenaSLGTimeLine, DurationsAndFinishCandidates) {
    struct Case {
        const char* what;
        int soldierType;
        int actionType;
        int time;
        bool hasFormation;
        float lastTime;
        float finish;
    };
    // The finish is the start plus the duration, as in 1 + 1.5 = 2.5 for the archers. A ballista's
    // attack has unitAddTime taken off: 8 + 1 - 2.5 = 6.5. At time 0 the same sum gives -1.5,
    // which is held at 0, while a ballista's move keeps the plain sum.
    const Case cases[] = {
        {"warrior move", 1, 0, 0, true, 1, 1},
        {"cavalry move", 2, 0, 0, true, 0.8f, 0.8f},
        {"archer attack", 3, 1, 1000, true, 1.5f, 2.5f},
        {"ballista attack at 8 s less unitAddTime", 4, 1, 8000, true, 1, 6.5f},
        {"ballista move keeps its end", 4, 0, 1000, true, 2, 3},
        {"soldier type 0 lasts a second", 0, 1, 0, true, 1, 1},
        {"no formation: no duration", 1, 1, 3000, false, 0, 3},
        {"ballista early: never below zero", 4, 1, 0, true, 1, 0},
    };
    for (const auto& c : cases) {
        SLGBattleReportS2CData report;
        report.units = {Unit(1, 1, 0, 0, 1, c.soldierType)};
        // The action list is optional: it must be created before anything can be added, and a
        // report without one is refused.
        report.actions.emplace();
        report.actions->push_back(c.actionType == 0 ? Move(1, c.time, 0, 0, 0, 1) : Attack(1, c.time, 0, 0, 0, 0));
        auto built = BuildFor(report, *FixtureArmy(), c.hasFormation ? std::set<int64_t>{} : std::set<int64_t>{1});
        ASSERT_EQ(built.buckets.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(built.buckets[0].Actions[0]->LastTime, c.lastTime) << c.what;
        EXPECT_FLOAT_EQ(built.finishTime, c.finish) << c.what;
    }
}

TEST(ArenaSLGTimeLine, BucketsSortByTimeAndShareOneMillisecond) {
    SLGBattleReportS2CData report;
    report.units = {Unit(1, 1, 0, 0, 1, 1), Unit(2, 2, 0, 5, 1, 1)};
    report.actions.emplace();
    report.actions->push_back(Attack(1, 3000, 0, 0, 2, 1));
    report.actions->push_back(Attack(2, 1000, 0, 5, 1, 1));
    report.actions->push_back(Attack(1, 1000, 0, 0, 2, 1));
    auto built = BuildFor(report, *FixtureArmy());
    // Three actions give two buckets, because the two at 1000 ms share one. The report lists 3000
    // ms first, so the order here comes from sorting.
    ASSERT_EQ(built.buckets.size(), 2u);
    EXPECT_FLOAT_EQ(built.buckets[0].Time, 1);
    // Unit 1 acted first in the report, so it leads the shared bucket.
    EXPECT_EQ(UnitsOf(built.buckets[0]), (std::vector<int64_t>{1, 2}));
    EXPECT_FLOAT_EQ(built.buckets[1].Time, 3);
}

TEST(ArenaSLGTimeLine, HeroReleaseTimesAreDifferences) {
    SLGBattleReportS2CData report;
    // Unit 1 brings hero 7 and unit 2 brings none, so of the four attacks below the first two
    // count.
    report.units = {Unit(1, 1, 0, 0, 1, 1, 7), Unit(2, 1, 1, 0, 1, 1, 0)};
    report.actions.emplace();
    report.actions->push_back(Attack(1, 2000, 0, 0, 9, 0, 1));
    report.actions->push_back(Attack(1, 5000, 0, 0, 9, 0, 1));
    report.actions->push_back(Attack(1, 6000, 0, 0, 9, 0, 0));  // no skill
    report.actions->push_back(Attack(2, 6000, 0, 0, 9, 0, 1));  // no hero
    auto built = BuildFor(report, *FixtureArmy());
    ASSERT_EQ(built.heroSkills.size(), 1u);
    // 2 - 0, then 5 - 2 (the previous entry).
    EXPECT_EQ(built.heroSkills[7]->SkillReleaseTime, (std::vector<float>{2, 3}));
}

TEST(ArenaSLGTimeLine, EmptyAndBrokenReports) {
    SLGBattleReportS2CData none;
    none.units = {Unit(1, 1, 0, 0, 1, 1)};
    none.actions.emplace();
    auto built = BuildFor(none, *FixtureArmy());
    // A list that is present but empty is valid: no buckets, a finish at 0 and the result still 5
    // s later.
    EXPECT_TRUE(built.buckets.empty());
    EXPECT_FLOAT_EQ(built.finishTime, 0);
    EXPECT_FLOAT_EQ(built.showResultTime, 5);

    SLGBattleReportS2CData noList;
    EXPECT_THROW(BuildFor(noList, *FixtureArmy()), ArenaSLG::ArenaSLGError);

    SLGBattleReportS2CData noRow;
    // The army has no row for soldier type 6, so its duration cannot be looked up and the build
    // throws. Type 0 differs: it gets one second.
    noRow.units = {Unit(1, 1, 0, 0, 1, 6)};
    noRow.actions.emplace();
    noRow.actions->push_back(Move(1, 0, 0, 0, 0, 1));
    EXPECT_THROW(BuildFor(noRow, *FixtureArmy()), ArenaSLG::ArenaSLGError);
}
