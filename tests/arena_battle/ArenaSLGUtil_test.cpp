/*
 * Checks the helper functions the battle code shares: the map from grid cells to local positions,
 * facing and fleeing by side, the choice of template asset, the parsing of templates, the
 * rectangular block layout, the adding of unit components and the shared random generator. Most
 * expectations are small tables of inputs and results, so a new case is usually one more row.
 * Tests that parse templates, build scene objects or read the log create an EngineFixture first.
 * The component registry, the driver registry and the generator are shared state, so the tests
 * that use them unregister or seed them explicitly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "VectorExpect.h"
#include "arena/battle/ArenaSLGDriverRegistry.h"
#include "arena/battle/ArenaSLGUtil.h"
#include "arena/formation/ArenaFormTemplate.h"
#include "arena/formation/RectangleFormation.h"
#include "core/Debuger.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/ComponentRegistry.h"

using ArenaSLG::ArenaSLGUtil;
using ArenaSLG::RectangleFormation;
using platform::engine::LogType;
using platform::engine::SceneObject;
using platform::engine::Vector3;

namespace {

using kdvtest::ExpectNear;

// A file that can't be opened gives an empty string here, not an error, so a missing fixture first
// shows up in the checks made on the parse result.
std::string Fixture(const std::string& name) {
    std::ifstream in(kdvtest::SourceDir() / "tests/arena_battle/fixtures" / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ArenaSLGGrid, CellsTurnIntoLocalPositions) {
    // Rows are not evenly spaced: they are 4 apart up to row 5, 1.2 apart from row 5 to row 9 (24,
    // 25.2, 26.4, 27.6, 28.8), then 4 apart again. A formula of one step times the row would miss
    // this, so the z values are written out.
    const std::vector<float> rowZ = {4, 8, 12, 16, 20, 24, 25.2f, 26.4f, 27.6f, 28.8f, 32.8f, 36.8f, 40.8f, 44.8f};
    ASSERT_EQ(static_cast<int>(rowZ.size()), ArenaSLGUtil::kCellRow);
    for (int row = 0; row < ArenaSLGUtil::kCellRow; ++row)
        for (int column = 0; column < ArenaSLGUtil::kCellCloumn; ++column)
            ExpectNear(ArenaSLGUtil::GetCoordPos(column, row), {column * -4.0f, 0, rowZ[row]},
                       std::to_string(column) + "," + std::to_string(row));
    ExpectNear(ArenaSLGUtil::GetCoordPos(2, 7), {-8, 0, 26.4f}, "2,7");
    ExpectNear(ArenaSLGUtil::GetCoordPos(0, 11), {0, 0, 36.8f}, "0,11");
    // The column is not clamped to the grid: -1 gives -1 * -4 = 4, one cell beyond column 0 on the
    // other side.
    ExpectNear(ArenaSLGUtil::GetCoordPos(-1, 10), {4, 0, 32.8f}, "-1,10");
    EXPECT_EQ(ArenaSLGUtil::kTotalCells, ArenaSLGUtil::kCellRow * ArenaSLGUtil::kCellCloumn);
}

TEST(ArenaSLGGrid, SidesFaceAndFleeOppositeWays) {
    struct Case {
        int side;
        Vector3 angle, unitFlee, formationFlee;
    };
    // Units and formations flee in opposite directions for the same side. Side 0 shows the
    // fallback: it faces like side 1 but flees like side 2, so the angle and the flee positions
    // can't share one default.
    for (const Case& c : std::vector<Case>{{1, {0, 0, 0}, {0, 0, 100}, {0, 0, -100}},
                                           {2, {0, 180, 0}, {0, 0, -100}, {0, 0, 100}},
                                           {0, {0, 0, 0}, {0, 0, -100}, {0, 0, 100}}}) {
        const std::string side = "side " + std::to_string(c.side);
        ExpectNear(ArenaSLGUtil::GetTeamAngle(c.side), c.angle, side);
        ExpectNear(ArenaSLGUtil::GetUnitFleeLocalPos(c.side), c.unitFlee, side);
        ExpectNear(ArenaSLGUtil::GetFormationFleeLocalPos(c.side), c.formationFlee, side);
    }
}

TEST(ArenaSLGTemplates, TheKeyOfSoldierAndUnitTypeSelectsTheAsset) {
    struct Case {
        int soldierType, unitType;
        const char* asset;
    };
    // Unit types 11 and 12 pick monster assets. Type 11 gives the same asset for the soldier types
    // listed, while type 12 has one for soldier types 1 and 3 but not for 2. A pair without an
    // entry gives an empty path, not a default template.
    const std::vector<Case> cases = {
        {1, 0, "SLG/Template/FormationWarrior.asset"},
        {2, 0, "SLG/Template/FormationCavalry.asset"},
        {3, 0, "SLG/Template/FormationArcher.asset"},
        {4, 0, "SLG/Template/FormationBallista.asset"},
        {5, 0, "SLG/Template/FormationBoss.asset"},
        {5, 1, "SLG/Template/FormationBoss.asset"},
        {1, 11, "SLG/Template/FormationMonsterBoss.asset"},
        {4, 11, "SLG/Template/FormationMonsterBoss.asset"},
        {5, 11, "SLG/Template/FormationMonsterBoss.asset"},
        {1, 12, "SLG/Template/FormationWarriorMonster.asset"},
        {3, 12, "SLG/Template/FormationArcherMonster.asset"},
        {1, 1, ""},
        {2, 12, ""},
        {6, 0, ""},
        {0, 0, ""},
        {-1, 0, ""},
        {11, 1, ""},  // "11_1" must not be read as "1_11"
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArenaSLGUtil::GetFormationTemplate(c.soldierType, c.unitType), c.asset)
            << c.soldierType << "_" << c.unitType;
}

TEST(ArenaSLGTemplates, SmallLookupsByKind) {
    // The range goes past both ends of the group kinds 1 to 3, so the edges are covered: 0 and 4
    // are not groups and get skill id 0, while 1, 2 and 3 get their own number.
    for (int type = -1; type <= 7; ++type) {
        const bool group = type >= 1 && type <= 3;
        EXPECT_EQ(ArenaSLGUtil::IsGroupSolider(type), group) << type;
        EXPECT_EQ(ArenaSLGUtil::GetFormationSkillId(type), group ? type : 0) << type;
    }
}

TEST(ArenaSLGTemplates, TemplateAssetReadsFromJsonWithInitialValuesForMissingKeys) {
    kdvtest::EngineFixture fx;
    // The second argument becomes the template's name and is also the prefix of parse errors, as
    // the FormationBroken case below shows.
    auto archer = ArenaFormTemplate::Parse(Fixture("FormationArcher.asset"), "SLG/Template/FormationArcher.asset");
    ASSERT_TRUE(archer);
    EXPECT_EQ(archer->name(), "SLG/Template/FormationArcher.asset");
    EXPECT_EQ(archer->SoliderNum, 16);
    EXPECT_FLOAT_EQ(archer->UnitSpacing, 0.9f);
    EXPECT_FLOAT_EQ(archer->BulletSpeed, 25);
    EXPECT_FLOAT_EQ(archer->BulletHeightRate, 0.6f);
    EXPECT_EQ(archer->SoliderEnemyPath, "Prefab/SLG/Soldier_Archer_Red.prefab");
    EXPECT_TRUE(archer->HeroPath.empty());
    ASSERT_EQ(archer->MeleePt.size(), 3u);
    ExpectNear(archer->MeleePt[2], {-1, 0, 1}, "MeleePt[2]");
    ASSERT_EQ(archer->MeleePt_NoHero.size(), 2u);

    auto boss = ArenaFormTemplate::Parse(Fixture("FormationBoss.asset"), "boss");
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->BossSkillList, (std::vector<int>{4, 5}));
    EXPECT_FLOAT_EQ(boss->AttackArea, 2);  // initial values of a new asset
    EXPECT_FLOAT_EQ(boss->AttackCD, 1);
    EXPECT_FLOAT_EQ(boss->FormationMeleeSpacing, 3);
    EXPECT_FLOAT_EQ(boss->BulletSpeed, 20);
    EXPECT_TRUE(boss->MeleePt.empty());

    // Three kinds of bad input: valid JSON that is not an object, a field of the wrong type, and
    // text that is not JSON. Each must give no template instead of a half-filled one.
    for (const char* text : {"[1, 2]", "{\"SoliderNum\": \"many\"}", "not json"})
        EXPECT_FALSE(ArenaFormTemplate::Parse(text, "bad")) << text;
    EXPECT_FALSE(ArenaFormTemplate::Parse(Fixture("FormationBroken.asset"), "SLG/Template/FormationBroken.asset"));
    // The message has to name both the asset and the field, so that a broken template can be found
    // from the log alone.
    EXPECT_TRUE(fx.log.Contains(LogType::Error, "ArenaFormTemplate SLG/Template/FormationBroken.asset: MeleePt"));
}

TEST(ArenaSLGTemplates, FullPtCollectsActiveChildrenInChildOrder) {
    kdvtest::EngineFixture fx;
    ArenaFormTemplate t;
    // This list has no authoring object set, so FullPt must leave it alone, whereas MeleePt below
    // has one and loses its old entry {7, 7, 7}.
    t.MeleePt_NoHero = {{9, 9, 9}};
    SceneObject* target = SceneObject::Create("Points");
    for (int i = 0; i < 4; ++i) {
        SceneObject* p = SceneObject::Create("P" + std::to_string(i));
        p->transform().SetParent(&target->transform(), false);
        p->transform().SetLocalPosition({static_cast<float>(i), 0, 2.0f * i});
        // P2 stays a child but is inactive, so its point is skipped and P3 moves up to index 2 of
        // the result.
        if (i == 2) p->SetActive(false);
    }
    // Moving the parent tells local from world positions: P1 must still read {1, 0, 2}, not {51,
    // 0, 52}.
    target->transform().SetLocalPosition({50, 0, 50});
    t.Target = target;
    t.MeleePt = {{7, 7, 7}};
    t.FullPt();
    ASSERT_EQ(t.MeleePt.size(), 3u);
    ExpectNear(t.MeleePt[0], {0, 0, 0}, "0");
    ExpectNear(t.MeleePt[1], {1, 0, 2}, "1");
    ExpectNear(t.MeleePt[2], {3, 0, 6}, "3");
    ASSERT_EQ(t.MeleePt_NoHero.size(), 1u);  // no authoring object: the list is kept
}

struct LayoutCase {
    int num, columns;
    float spacing;
    bool hero, flip;
    std::vector<float> rowsZ;  // expected z of each row
};

TEST(ArenaSLGLayout, RectangleBlockRowsAndColumns) {
    const float s = 0.85f;
    // Without a hero the block is centred one spacing from the origin: 12 units in 4 columns make
    // 3 rows at 0, 0.85 and 1.7, with their middle at 0.85. A hero pushes every row one spacing
    // further, and flip negates z. Four rows at spacing 1 start at 1 - 1.5 = -0.5, and a single
    // row sits at 1.
    const std::vector<LayoutCase> cases = {
        {12, 4, s, false, false, {0, 0.85f, 1.7f}},          {12, 4, s, true, false, {0.85f, 1.7f, 2.55f}},
        {12, 4, s, false, true, {0, -0.85f, -1.7f}},         {12, 4, s, true, true, {-0.85f, -1.7f, -2.55f}},
        {13, 4, 1, false, false, {-0.5f, 0.5f, 1.5f, 2.5f}}, {1, 1, 1, false, false, {1}},
    };
    for (const auto& c : cases) {
        const auto offsets = RectangleFormation(c.columns, c.spacing, c.hero, c.flip).GetPositions(c.num);
        const std::string what = std::to_string(c.num) + (c.hero ? " hero" : "") + (c.flip ? " flip" : "");
        // The last row is filled up, so 13 units in 4 columns give 16 offsets, not 13. Callers
        // can't take the size of the result as the number of units.
        ASSERT_EQ(offsets.size(), c.rowsZ.size() * c.columns) << what;
        for (size_t i = 0; i < c.rowsZ.size(); ++i)
            for (int j = 0; j < c.columns; ++j) {
                // Columns are centred on x = 0: with 4 columns at 0.85 the first is 0.85 * (0 -
                // 1.5) = -1.275. Offsets come row by row, so index 5 is row 1, column 1.
                const float x = c.spacing * (j - (c.columns - 1) / 2.0f);
                ExpectNear(offsets[i * c.columns + j], {x, 0, c.rowsZ[i]}, what);
            }
    }
    const auto block = RectangleFormation(4, s, false, false).GetPositions(12);
    ExpectNear(block[0], {-1.275f, 0, 0}, "first");
    ExpectNear(block[3], {1.275f, 0, 0}, "fourth");
    ExpectNear(block[5], {-0.425f, 0, 0.85f}, "sixth");
    // Nothing to lay out, or no columns to lay it out in.
    EXPECT_TRUE(RectangleFormation(4, s, false, false).GetPositions(0).empty());
    EXPECT_TRUE(RectangleFormation(0, s, false, false).GetPositions(12).empty());
    EXPECT_TRUE(RectangleFormation(-2, s, false, false).GetPositions(12).empty());
}

struct Warrior : platform::engine::Component {};

TEST(ArenaSLGUnits, SoldierScriptsAreTheRegisteredKindsAndNoDriverMeansNoUnit) {
    kdvtest::EngineFixture fx;
    auto& registry = platform::engine::ComponentRegistry::Instance();
    // AddSoliderScript finds the unit class by its registered name, so an empty component under
    // that name is enough to check the lookup for type 1.
    registry.Register<Warrior>("ArenaSLGWarrior");
    SceneObject* unit = SceneObject::Create("Unit_1_0_0");
    auto* added = ArenaSLGUtil::AddSoliderScript(unit, 1);
    EXPECT_NE(added, nullptr);
    EXPECT_EQ(unit->GetComponent<Warrior>(), added);
    // Types outside the known kinds are refused silently. The log has to be checked before type 6
    // is tried, because that one does write an error.
    for (int type : {0, 7, -1}) EXPECT_EQ(ArenaSLGUtil::AddSoliderScript(unit, type), nullptr) << type;
    EXPECT_FALSE(fx.log.Contains(LogType::Error, "AddSoliderScript"));
    // A kind whose unit class is not registered adds nothing and says why.
    EXPECT_EQ(ArenaSLGUtil::AddSoliderScript(unit, 6), nullptr);
    EXPECT_TRUE(fx.log.Contains(LogType::Error, "ArenaSLGUtil.AddSoliderScript: no component type ArenaSLGHero"));
    EXPECT_EQ(ArenaSLGUtil::AddSoliderScript(nullptr, 1), nullptr);
    // The registry is a single instance that outlives this test, so the entry is taken out again
    // before other tests can find it.
    registry.Unregister("ArenaSLGWarrior");

    ArenaSLG::ArenaSLGDriverRegistry::Unregister();
    EXPECT_EQ(ArenaSLGUtil::RanGetLiveUnit(5), nullptr);
}

TEST(ArenaSLGUnits, TheSharedGeneratorRepeatsForOneSeedAndStaysInRange) {
    auto& random = ArenaSLGUtil::Random();
    EXPECT_EQ(&random, &ArenaSLGUtil::Random());
    // Seeding again with the same number restarts the sequence, so the second 50 draws must equal
    // the first 50 one by one. Any other draw between Seed and the loop would shift them.
    random.Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(random.Next(0, ArenaSLGUtil::kMaxRandomIndex));
    random.Seed(42);
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) {
        const int v = random.Next(0, ArenaSLGUtil::kMaxRandomIndex);
        EXPECT_EQ(v, first[static_cast<size_t>(i)]);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 20);
        seen.insert(v);
    }
    // A generator stuck on a single value would pass the repeat and range checks, so the draws
    // must also vary.
    EXPECT_GT(seen.size(), 5u);
    // The upper bound is exclusive, but an empty range is allowed and gives its lower bound:
    // Next(5, 5) is 5 and Next(0) is 0.
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_EQ(random.Next(0), 0);
}

}  // namespace
