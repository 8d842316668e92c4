/*
 * Checks how skill event tables read from JSON fixtures become lookups: formation rows grouped by
 * skill, hero rows grouped by hero, and hero rows converted to the universal row type. The tables
 * and both indexes are shared static state, so the fixture resets them before and after each test.
 * A test fills a table first and only then builds or touches an index, because an index that has
 * been filled does not follow later changes of its table. The conversion test needs no table and
 * hands its own rows straight to the converter.
 */
#include <gtest/gtest.h>

#include "ArenaUnitsTestSupport.h"
#include "arena/skills/EnumFormationSkillEventDefine.h"
#include "arena/skills/EnumSkillEventDir.h"
#include "arena/skills/HeroSkillEventDataConvert.h"
#include "arena/skills/HeroSkillEventDataParse.h"
#include "arena/skills/SkillEventDataParse.h"
#include "core/tables/JsonDataManager.h"

using ArenaSLG::Formation::SkillEvent::ConvertToUniversal;
using ArenaSLG::Formation::SkillEvent::HeroSkillEventDataParse;
using ArenaSLG::Formation::SkillEvent::SkillEventDataParse;
using platform::engine::TextAsset;

namespace {

struct SkillTables : ::testing::Test {
    // As a member it is built before the constructor body and torn down after the destructor body,
    // so the engine fixture is up whenever the tables and indexes are reset.
    kdvtest::EngineFixture fx;
    SkillTables() {
        JsonDataManager::ResetForTests();
        SkillEventDataParse::ResetForTests();
        HeroSkillEventDataParse::ResetForTests();
    }
    ~SkillTables() override {
        JsonDataManager::ResetForTests();
        SkillEventDataParse::ResetForTests();
        HeroSkillEventDataParse::ResetForTests();
    }
    // Throws when the fixture file is absent, and passes on the table's own error when the text is
    // rejected; the second test relies on the latter.
    static void Fill(JsonDataBase& table, const std::string& fixture) {
        table.SetData(TextAsset(table.assetName, arenaunits::FixtureText(fixture)));
    }
    // A null list gives an empty vector, so a missing skill or hero shows as a failed comparison
    // and not as a crash.
    static std::vector<int> Ids(const std::vector<SkillEventDataSeria>* rows) {
        std::vector<int> ids;
        if (rows)
            for (const auto& r : *rows) ids.push_back(r.id);
        return ids;
    }
};

TEST_F(SkillTables, FormationRowsAreGroupedBySkillInFileOrderAndTheLengthIsTheLatestEnd) {
    Fill(*JsonDataManager::FormationSkillData, "FormationSkill.json");
    auto& index = SkillEventDataParse::GetInstance();
    index.Init();
    EXPECT_EQ(Ids(index.GetConfigById(1)), (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(Ids(index.GetConfigById(2)), (std::vector<int>{201}));
    EXPECT_EQ(index.GetConfigById(99), nullptr);
    const SkillEventDataSeria& hit = index.GetConfigById(2)->front();
    EXPECT_EQ(hit.effectResPath, "Effect/Skill/cavalry_hit.prefab");
    EXPECT_EQ(hit.offset, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(hit.dir, static_cast<int>(EnumSkillEventDir::Forward));
    EXPECT_EQ(hit.soundId, 12);
    EXPECT_EQ(index.GetConfigById(3)->back().uiHeadType, 2);

    struct Case {
        int skill;
        float length;
    };
    // The length is the latest endTime among the skill's rows. Skill 3 has rows and still gives 0,
    // and the unknown skill 99 gives 0 as well instead of failing.
    for (const Case c : {Case{1, 2.5f}, Case{2, 0.8f}, Case{3, 0.0f}, Case{99, 0.0f}})
        EXPECT_FLOAT_EQ(index.GetSkillTotalTimer(c.skill), c.length) << "skill " << c.skill;

    // A second Init adds nothing; the index does not follow the table.
    index.Init();
    // The new text holds skill 7 only, so a re-read would show in both checks below: skill 1 would
    // lose its rows or skill 7 would appear.
    JsonDataManager::FormationSkillData->SetDataText(R"({"datas":[{"id":1,"skillId":7,"endTime":3}]})");
    index.Init();
    EXPECT_EQ(Ids(index.GetConfigById(1)), (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(index.GetConfigById(7), nullptr);
    index.Dispose();
    EXPECT_TRUE(index.mDict.empty());
}

TEST_F(SkillTables, ABadTableFailsWholeAndLeavesTheIndexEmptyUntilAGoodFill) {
    auto& table = *JsonDataManager::FormationSkillData;
    for (const char* bad : {"FormationSkill_malformed.json", "FormationSkill_duplicate.json"}) {
        EXPECT_THROW(Fill(table, bad), JsonTableError) << bad;
        // A length of 0 means that no row of a rejected file is kept.
        EXPECT_EQ(table.GetLength(), 0) << bad;
    }
    auto& index = SkillEventDataParse::GetInstance();
    // Filling from an empty table does not count as filled, which is why the Init after the good
    // fill still reads the rows.
    index.Init();
    EXPECT_TRUE(index.mDict.empty());
    EXPECT_EQ(index.GetConfigById(1), nullptr);

    Fill(table, "FormationSkill.json");
    index.Init();
    EXPECT_EQ(Ids(index.GetConfigById(1)), (std::vector<int>{101, 102, 103}));
}

TEST_F(SkillTables, HeroRowsAreGroupedByHeroOnFirstUseWithTheirConversionsBeside) {
    Fill(*JsonDataManager::HeroSkillData, "SlgHeroSkill.json");
    auto& index = HeroSkillEventDataParse::Instance();
    // There is no Init call here: the first lookup fills the index, so the table has to be loaded
    // before it.
    const auto* raw = index.GetHeroSkillsByHeroId(5001);
    ASSERT_NE(raw, nullptr);
    ASSERT_EQ(raw->size(), 3u);
    EXPECT_EQ(raw->front().effectResPath, "Effect/Hero/Bullet/fireball_01.prefab");
    // Id 2 belongs to hero 5002, so the converted rows of hero 5001 run 1, 3, 4.
    EXPECT_EQ(Ids(index.GetUniversalSkillsByHeroId(5001)), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Ids(index.GetUniversalSkillsByHeroId(5002)), (std::vector<int>{2}));
    EXPECT_EQ(index.GetHeroSkillsByHeroId(1), nullptr);
    EXPECT_EQ(index.GetUniversalSkillsByHeroId(1), nullptr);

    // Filled once: a later table is not read.
    JsonDataManager::HeroSkillData->SetDataText(R"({"datas":[{"id":9,"heroid":7}]})");
    EXPECT_EQ(HeroSkillEventDataParse::Instance().GetHeroSkillsByHeroId(7), nullptr);
    EXPECT_EQ(HeroSkillEventDataParse::Instance().GetHeroSkillsByHeroId(5001)->size(), 3u);
}

TEST_F(SkillTables, ConversionTurnsBodyEffectsOnTheTargetIntoBareNamedBullets) {
    struct Case {
        int eventId, targetType;
        std::string path;
        int wantEvent;
        std::string wantPath;
    };
    const Case cases[] = {
        {1, 2, "Effect/Hero/Bullet/fireball_01.prefab", 9, "fireball_01"},
        {1, 2, "arrow", 9, "arrow"},
        {1, 1, "Effect/Hero/aura_02.prefab", 1, "Effect/Hero/aura_02.prefab"},
        {1, 3, "Effect/Hero/aura_02.prefab", 1, "Effect/Hero/aura_02.prefab"},
        {4, 2, "Effect/Hero/x.prefab", 4, "Effect/Hero/x.prefab"},
        {6, 1, "", 6, ""},
    };
    // Only event 1 on target type 2 is rewritten: the event becomes 9 and the path loses its
    // folders and extension, so "Effect/Hero/Bullet/fireball_01.prefab" becomes "fireball_01" and
    // "arrow" stays as it is. Event 1 on target 1 or 3, and event 4 on target 2, keep event and
    // path.
    for (const Case& c : cases) {
        HeroSkillEventDataSeria hero;
        hero.id = 77;
        hero.heroid = 5001;
        hero.startTime = 0.25f;
        hero.endTime = 1.75f;
        hero.targetType = c.targetType;
        hero.effectResPath = c.path;
        hero.eventId = c.eventId;
        hero.soundId = 40;
        const SkillEventDataSeria row = ConvertToUniversal(hero);
        SCOPED_TRACE(c.path + " event " + std::to_string(c.eventId));
        EXPECT_EQ(row.eventId, c.wantEvent);
        EXPECT_EQ(row.effectResPath, c.wantPath);
        EXPECT_EQ(row.id, 77);
        EXPECT_FLOAT_EQ(row.startTime, 0.25f);
        EXPECT_FLOAT_EQ(row.endTime, 1.75f);
        EXPECT_EQ(row.targetType, c.targetType);
        EXPECT_EQ(row.soundId, 40);
        // The hero row above sets none of the remaining fields, so the converter has to deliver
        // these neutral values, with Root as the direction.
        EXPECT_EQ(row.stepId, 0);
        EXPECT_EQ(row.skillId, 0);
        EXPECT_EQ(row.dir, static_cast<int>(EnumSkillEventDir::Root));
        EXPECT_EQ(row.offset, (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(row.animName, "");
        EXPECT_EQ(row.cameraMoveType + row.cameraPosType + row.cameraShake + row.uiHeadType, 0);
    }
}

}  // namespace
