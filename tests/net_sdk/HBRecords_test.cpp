// The JSON form of the SDK records, written by the host and read from the SDK's answers.
#include <gtest/gtest.h>

#include "net/sdk/HBAgeAppropriateIconBean.h"
#include "net/sdk/HBCustomEventInfo.h"
#include "net/sdk/HBFailBean.h"
#include "net/sdk/HBInitInfo.h"
#include "net/sdk/HBLocaleInfo.h"
#include "net/sdk/HBLoginBean.h"
#include "net/sdk/HBPayInfo.h"
#include "net/sdk/HBPerformFeatureFailBean.h"
#include "net/sdk/HBProductDetailMapJson.h"
#include "net/sdk/HBShareInfo.h"
#include "net/sdk/HBWebUrlInfo.h"

using namespace hbsdk;

TEST(HBRecords, AFreshPayInfoIsWrittenIndentedWithNullTextsAndZeroNumbers) {
    // The exact text fixes the member order, the two-space indent and the number forms: money is a
    // float and keeps its decimal as 0.0, while the whole numbers are a plain 0. Unset texts are
    // written as null, not left out.
    const std::string expected =
        "{\n"
        "  \"orderId\": null,\n  \"productName\": null,\n  \"serverId\": null,\n  \"serverName\": null,\n"
        "  \"roleId\": null,\n  \"roleName\": null,\n  \"roleLevel\": 0,\n  \"money\": 0.0,\n  \"radio\": 0,\n"
        "  \"extend\": null,\n  \"gameCurrencyName\": null,\n  \"vipLevel\": 0,\n  \"partyName\": null,\n"
        "  \"productDesc\": null,\n  \"productId\": null,\n  \"moneyCurrencyName\": null,\n  \"orderTime\": null,\n"
        "  \"orderSignature\": null\n"
        "}";
    EXPECT_EQ(HBJson::ToJson(HBPayInfo{}), expected);
}

TEST(HBRecords, ValuesKeepTheirJsonKinds) {
    HBPayInfo pay;
    // Widened to double, 1.1f is about 1.10000002384, and writing that would send a price with
    // stray digits.
    pay.money = 1.1f;
    pay.roleLevel = 12;
    // The quotes must be escaped when written and restored when read back.
    pay.orderId = "o-\"1\"";
    const auto json = HBJson::Parse(HBJson::ToJson(pay));
    EXPECT_EQ(HBJson::Dump(json["money"]), "1.1") << "the float's own digits, not its double widening";
    EXPECT_EQ(json["roleLevel"], 12);
    EXPECT_EQ(json["orderId"], "o-\"1\"");

    HBShareInfo share;
    // Enum members travel as their numbers, not their names, so changing an enumerator's value
    // changes what the host receives.
    share.shareType = HBShareType::SHARE_TYPE_LINK;
    share.sharePlatform = HBSharePlatform::SHARE_PLATFORM_LINE;
    const auto shared = HBJson::Parse(HBJson::ToJson(share));
    EXPECT_EQ(HBJson::Dump(shared["shareType"]), "2");
    EXPECT_EQ(HBJson::Dump(shared["sharePlatform"]), "202");

    HBWebUrlInfo web;
    web.toolBar = true;
    EXPECT_EQ(HBJson::ToJson(web), "{\n  \"url\": null,\n  \"toolBar\": true\n}");
}

TEST(HBRecords, LocalesNestedRecordsAndMissingRecords) {
    // Country and script are set but empty here, so they are written as "" where an unset text
    // would be null.
    EXPECT_EQ(HBJson::ToJson(HBLocaleInfo::ENGLISH),
              "{\n  \"language\": \"en\",\n  \"country\": \"\",\n  \"script\": \"\"\n}");
    EXPECT_EQ(*HBLocaleInfo::TRADITIONAL_CHINESE.script, "Hant");
    EXPECT_EQ(*HBLocaleInfo::TRADITIONAL_CHINESE.country, "TW");

    HBInitInfo init;
    EXPECT_EQ(HBJson::ToJson(init), "{\n  \"gid\": null,\n  \"appKey\": null,\n  \"localInfo\": null\n}");
    // Until now the member was an empty pointer and written as null. A nested record is written in
    // place, its members indented two spaces deeper.
    init.localInfo = std::make_shared<HBLocaleInfo>(HBLocaleInfo::KOREAN);
    EXPECT_EQ(HBJson::ToJson(init),
              "{\n  \"gid\": null,\n  \"appKey\": null,\n  \"localInfo\": {\n    \"language\": \"ko\",\n"
              "    \"country\": \"\",\n    \"script\": \"\"\n  }\n}");
    // A bare nullptr carries no record type, so the cast supplies one.
    EXPECT_EQ(HBJson::ToJson(static_cast<const HBPayInfo*>(nullptr)), "null");
}

TEST(HBRecords, CustomEventParametersKeepEachValuesForm) {
    HBCustomEventInfo info;
    info.eventName = "level";
    EXPECT_EQ(HBJson::Parse(HBJson::ToJson(info))["eventParams"], nullptr);
    // The outer braces become an object, because each entry is a name with a value; {1, "a"}
    // becomes an array, whose second element is read back below.
    info.eventParams = {{"n", 3}, {"ok", true}, {"list", {1, "a"}}};
    const auto json = HBJson::Parse(HBJson::ToJson(info));
    EXPECT_EQ(json["eventParams"]["n"], 3);
    EXPECT_EQ(json["eventParams"]["ok"], true);
    EXPECT_EQ(json["eventParams"]["list"][1], "a");
}

TEST(HBRecords, AnswersMatchMembersByNameThenIgnoringCase) {
    EXPECT_EQ(HBJson::FromJson<HBLoginBean>(R"({"TOKEN":"abc"})").token, "abc");
    // The exact name wins although the other spelling comes first in the text.
    EXPECT_EQ(HBJson::FromJson<HBLoginBean>(R"({"Token":"case","token":"exact"})").token, "exact");
    EXPECT_FALSE(HBJson::FromJson<HBLoginBean>("{}").token.has_value());
    // A member missing from the answer keeps its initial value, while an explicit null clears it,
    // as the next check shows.
    EXPECT_EQ(HBJson::FromJson<HBAgeAppropriateIconBean>("{}").iconUrl, "") << "its initial value is the empty text";
    EXPECT_FALSE(HBJson::FromJson<HBAgeAppropriateIconBean>(R"({"iconUrl":null})").iconUrl.has_value());

    // "extra" matches no member and is passed over without an error.
    const auto fail = HBJson::FromJson<HBFailBean>(R"({"code":-3,"msg":"denied","extra":{"x":1}})");
    EXPECT_EQ(fail.code, "-3") << "a number given for a text reads as its text";
    EXPECT_EQ(fail.msg, "denied");

    const auto feature = HBJson::FromJson<HBPerformFeatureFailBean>(R"({"type":"share","code":"7","msg":"m"})");
    EXPECT_EQ(feature.type, "share");
    EXPECT_EQ(feature.code, "7");
    EXPECT_EQ(HBJson::ToJson(feature), "{\n  \"type\": \"share\",\n  \"code\": \"7\",\n  \"msg\": \"m\"\n}");
}

// Refused are empty and broken text, valid JSON that is not an object, an object given where a
// text belongs, and text cut off after a colon. A JSON null is refused too, not read as an empty
// record.
TEST(HBRecords, TextThatIsNoSuchRecordIsRefused) {
    for (const std::string bad :
         {"", "not json", "[1,2]", "\"text\"", "null", R"({"token":{"nested":1}})", "{\"token\":"})
        EXPECT_THROW(HBJson::FromJson<HBLoginBean>(bad), HBJsonError) << bad;
}

TEST(HBRecords, AProductWithOnlyIdAndPriceIsWrittenBackWithAllSixMembers) {
    const auto map = HBProductDetailMapJson::FromValue(
        HBJson::Parse(R"({"gem_1":{"productId":"gem_1","priceStr":"$0.99"},"gem_2":null})"));
    // gem_2 stays in the map with an empty pointer and is written back as null. The entries are
    // reached by position in the order of the text, so the size must hold before they are indexed.
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0].first, "gem_1");
    ASSERT_TRUE(map[0].second);
    EXPECT_FALSE(map[0].second->name.has_value());
    EXPECT_FALSE(map[0].second->currency.has_value());
    EXPECT_EQ(
        HBJson::Dump(HBProductDetailMapJson::ToValue(map)),
        "{\n  \"gem_1\": {\n    \"productId\": \"gem_1\",\n    \"name\": null,\n    \"desc\": null,\n"
        "    \"priceNumber\": null,\n    \"currency\": null,\n    \"priceStr\": \"$0.99\"\n  },\n  \"gem_2\": null\n}");
    // The outer value has to be an object, and a product has to be an object or null; a number
    // such as 5 is refused.
    EXPECT_THROW(HBProductDetailMapJson::FromValue(HBJson::Parse("[]")), HBJsonError);
    EXPECT_THROW(HBProductDetailMapJson::FromValue(HBJson::Parse(R"({"a":5})")), HBJsonError);
}
