/*
 * Checks how game tables are filled from JSON text and then read by id or by position. JsonData
 * replaces its rows with each accepted text, while LangJsonData merges further texts into the rows
 * it already holds. In both, a text that fails must raise JsonTableError and leave the earlier
 * rows as they were, so the tests look at the length again after a failure.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/tables/JsonDataManager.h"
#include "core/tables/TemplateDataSeria.h"

using platform::engine::LogType;

TEST(JsonData, LookupsByIdAndIndex) {
    // Before the first SetDataText the table is empty, and both lookups answer null instead of
    // failing.
    JsonData<SoundConfigDataSeria, int> t("Json/SoundConfig.json");
    EXPECT_EQ(t.GetLength(), 0);
    EXPECT_EQ(t.GetDataFromId(1), nullptr);
    EXPECT_EQ(t.GetDataFromIndex(0), nullptr);
    // The key "extra" belongs to no field and is skipped. Fields a row leaves out keep their
    // defaults, so row 2 has maxCount 0. Positions follow the text: index 2 is id 9.
    t.SetDataText(R"({"datas":[{"id":5,"resourcePath":"a","extra":1},{"id":2},{"id":9,"isCanMore":true}]})");
    EXPECT_EQ(t.GetLength(), 3);
    EXPECT_EQ(t.GetDataFromIndex(0)->id, 5);
    EXPECT_EQ(t.GetDataFromIndex(0)->resourcePath, "a");
    EXPECT_EQ(t.GetDataFromIndex(2)->id, 9);
    EXPECT_TRUE(t.GetDataFromIndex(2)->isCanMore);
    EXPECT_EQ(t.GetDataFromIndex(3), nullptr);
    EXPECT_EQ(t.GetDataFromIndex(-1), nullptr);
    EXPECT_EQ(t.GetDataFromId(2)->maxCount, 0);
    // A second text replaces the rows, so id 5 is gone afterwards.
    t.SetDataText(R"({"datas":[{"id":7}]})");
    EXPECT_EQ(t.GetLength(), 1);
    EXPECT_EQ(t.GetDataFromId(5), nullptr);
    // An empty list is valid input and clears the table.
    t.SetDataText(R"({"datas":[]})");
    EXPECT_EQ(t.GetLength(), 0);
}

TEST(JsonData, DuplicateIdFailsTheWholeFillAndKeepsTheOldRows) {
    platform::engine::LogCapture log;
    JsonData<SoundConfigDataSeria, int> t("Json/SoundConfig.json");
    t.SetDataText(R"({"datas":[{"id":1}]})");
    try {
        // Ids 3 and 4 are read before the second 3 turns up, yet neither may stay: the length
        // remains 1 and id 1 is still found.
        t.SetDataText(R"({"datas":[{"id":3},{"id":4},{"id":3}]})");
        FAIL() << "no error";
    } catch (const JsonTableError& e) {
        EXPECT_NE(std::string(e.what()).find("duplicate id 3"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Json/SoundConfig.json"), std::string::npos);
    }
    EXPECT_TRUE(log.Contains(LogType::Log, "3"));
    EXPECT_EQ(t.GetLength(), 1);
    EXPECT_NE(t.GetDataFromId(1), nullptr);
}

TEST(JsonData, BadTextsFailWithAnError) {
    JsonData<TemplateDataSeria, int> t;
    // In order: no text, wrong top level, no list, list of the wrong kind, row that is no object,
    // two wrong field types, and a text cut off midway.
    for (const char* bad : {"", "[]", "{}", R"({"datas":{}})", R"({"datas":[1]})", R"({"datas":[{"id":"x"}]})",
                            R"({"datas":[{"id":1,"testArrayFloat":"no"}]})", "{\"datas\":[{\"id\":1"})
        EXPECT_THROW(t.SetDataText(bad), JsonTableError) << bad;
    EXPECT_EQ(t.GetLength(), 0);
    t.SetDataText(R"({"datas":[{"id":1,"testInt":2,"testFloat":1.5,"testDouble":2.25,"testString":"s","testBool":true,
                     "testArrayFloat":[1,2],"testArrayString":["a"]}]})");
    const auto* row = t.GetDataFromId(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->testArrayString, std::vector<std::string>{"a"});
    EXPECT_DOUBLE_EQ(row->testDouble, 2.25);
}

TEST(LangJsonData, MergesFilesAndKeepsFirstPositions) {
    LangJsonData<TranslateDataSeria, std::string> t;
    EXPECT_EQ(t.GetLength(), 0);
    EXPECT_EQ(t.GetDataFromIndex(0), nullptr);
    t.SetDataText(R"({"datas":[{"id":"A","en":"a1"},{"id":"B","en":"b1"}]})");
    // B keeps index 1 but takes the newer text. C occurs twice in one file, which is no error
    // here: the later value wins, giving three rows.
    t.SetDataText(R"({"datas":[{"id":"B","en":"b2"},{"id":"C","en":"c2"},{"id":"C","en":"c3"}]})");
    ASSERT_EQ(t.GetLength(), 3);
    EXPECT_EQ(t.GetDataFromIndex(0)->id, "A");
    EXPECT_EQ(t.GetDataFromIndex(1)->en, "b2");
    EXPECT_EQ(t.GetDataFromIndex(2)->en, "c3");
    EXPECT_THROW(t.SetDataText("nope"), JsonTableError);
    EXPECT_EQ(t.GetLength(), 3);
}
