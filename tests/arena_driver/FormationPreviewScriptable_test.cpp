/*
 * Checks the preview layout, a list of soldier rows filled in two ways: by authoring calls, which
 * count once collecting has been started, or from JSON, which gives either a whole layout or null.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "arena/formation/FormationPreviewScriptable.h"

using ArenaSLG::FormationPreviewScriptable;

TEST(FormationPreviewScriptable, AuthoringCollectsOnlyWhileSwitchedOn) {
    FormationPreviewScriptable layout;
    // Collecting has not been started yet, so this row is dropped without an error.
    layout.AddTypeSoldiers(1, 1, 6, "a", 0, 11, 3, 1);
    EXPECT_TRUE(layout.soldiers.empty());
    layout.StartCollectSoldiers();
    layout.AddTypeSoldiers(1, 2, 6, "b", 2, 11, 3, 1.5f);
    ASSERT_EQ(layout.soldiers.size(), 1u);
    EXPECT_EQ(layout.soldiers[0].path, "b");
    EXPECT_FLOAT_EQ(layout.soldiers[0].spaceNum, 1.5f);
    // A second start clears the rows gathered so far, so each collection begins empty.
    layout.StartCollectSoldiers();
    EXPECT_TRUE(layout.soldiers.empty());
}

TEST(FormationPreviewScriptable, ReadsItsRowsAndRefusesOutsizedOnes) {
    kdvtest::EngineFixture fx;
    auto ok = FormationPreviewScriptable::FromJson(
        nlohmann::json::parse(R"({"soldiers": [{"side": 1, "soldierType": 3, "soldierCount": 6, "x": 1, "y": 12,
                                               "colNum": 3, "spaceNum": 1, "path": "m"}]})"),
        "L");
    ASSERT_NE(ok, nullptr);
    ASSERT_EQ(ok->soldiers.size(), 1u);
    EXPECT_EQ(ok->soldiers[0].soldierType, 3);
    EXPECT_EQ(ok->soldiers[0].y, 12);

    nlohmann::json many = {{"soldiers", nlohmann::json::array()}};
    // The rows carry nothing but a side, so it is their number, 57, that gets the layout refused.
    for (int i = 0; i < 57; ++i) many["soldiers"].push_back({{"side", 1}});
    // Two counts out of range, one too high and one negative, then two wrong shapes: soldiers that
    // is not an array and a root that is not an object. One bad row refuses the whole layout.
    const char* bad[] = {R"({"soldiers": [{"soldierCount": 5000}]})", R"({"soldiers": [{"soldierCount": -1}]})",
                         R"({"soldiers": 3})", R"([1])"};
    EXPECT_EQ(FormationPreviewScriptable::FromJson(many, "L"), nullptr) << "more rows than cells";
    for (const char* b : bad)
        EXPECT_EQ(FormationPreviewScriptable::FromJson(nlohmann::json::parse(b), "L"), nullptr) << b;
    // The refusal is also logged with the offending value, so that an author can find the row.
    EXPECT_TRUE(fx.log.Contains("soldierCount 5000 is out of range"));
}
