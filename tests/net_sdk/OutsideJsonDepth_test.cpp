// Texts from outside nested far too deeply are refused where they are read: the phone side's
// answers, the JSON tables of a bundle and a package manifest.
#include <gtest/gtest.h>

#include "core/tables/JsonDataSeria.h"
#include "core/tables/SoundConfigDataSeria.h"
#include "net/sdk/HBJson.h"
#include "platform/bundles/PackageManifest.h"

namespace {
// Two levels give {"datas":[],"package":[[]]}. The brackets are balanced, so depth is the only
// reason to refuse the text.
std::string DeepMember(int levels) {
    return "{\"datas\":[],\"package\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
}
}  // namespace

TEST(OutsideJsonDepth, EachReaderRefusesATextNestedTooDeeply) {
    const std::string deep = DeepMember(100000);
    try {
        hbsdk::HBJson::Parse(deep);
        // Reached only when Parse returns; without it, a reader that accepts the text would pass
        // the test silently.
        ADD_FAILURE() << "a phone-side answer nested too deeply was read";
    } catch (const hbsdk::HBJsonError& e) {
        EXPECT_STREQ(e.what(), "JSON text nests deeper than 64 levels");
    }
    try {
        JsonsDataSeria<SoundConfigDataSeria, int>::Parse(deep, "SoundConfig");
        ADD_FAILURE() << "a table nested too deeply was read";
    } catch (const JsonTableError& e) {
        // The table reader reports its own error type and puts the table's name before the same
        // depth message.
        EXPECT_STREQ(e.what(), "JSON table SoundConfig: JSON text nests deeper than 64 levels");
    }
    std::string error;
    // This reader throws nothing for the text; it returns an empty result and fills the error
    // string.
    EXPECT_FALSE(platform::bundles::PackageManifest::Parse(deep, &error));
    EXPECT_NE(error.find("JSON text nests deeper than 64 levels"), std::string::npos) << error;
}

TEST(OutsideJsonDepth, ShallowTextsAreStillRead) {
    // Object, array and object make three levels, well within the limit of 64.
    EXPECT_TRUE(hbsdk::HBJson::Parse("{\"a\":[{\"b\":1}]}").is_object());
    const auto table = JsonsDataSeria<SoundConfigDataSeria, int>::Parse(
        "{\"datas\":[{\"id\":3,\"resourcePath\":\"a\"}]}", "SoundConfig");
    ASSERT_EQ(table.datas.size(), 1u);
    EXPECT_EQ(table.datas[0].id, 3);
}
