/*
 * Sends a sample record through XML text and back, by way of a file and of the log, and checks
 * that nothing changes on the way. One member table, built on first use, drives both writing and
 * reading, so both directions agree on element names. The remaining tests cover absent elements,
 * inputs that must raise an exception, and conversion between text and UTF-8 bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/XMLUtil.h"

using platform::engine::LogCapture;
using platform::engine::LogType;

namespace {

// The initial values matter: a member with no element in the XML is expected to keep them after
// reading.
struct PlayerRecord {
    std::string name;
    int level = 0;
    double power = 0;
    bool vip = false;
    int64_t gold = 0;
    std::vector<std::string> titles;
    std::vector<int> heroes;

    static const XmlType<PlayerRecord>& Xml() {
        // A function-local static is built once, on the first call, so each caller shares the same
        // table and the returned reference stays valid.
        static const XmlType<PlayerRecord> type = [] {
            XmlType<PlayerRecord> t("PlayerRecord");
            t.Member("name", &PlayerRecord::name)
                .Member("level", &PlayerRecord::level)
                .Member("power", &PlayerRecord::power)
                .Member("vip", &PlayerRecord::vip)
                .Member("gold", &PlayerRecord::gold)
                .Member("titles", &PlayerRecord::titles)
                .Member("heroes", &PlayerRecord::heroes);
            return t;
        }();
        return type;
    }
};

PlayerRecord Sample() {
    PlayerRecord p;
    p.name = "指挥官 <Ada> & \"co\"";
    p.level = 37;
    // In double arithmetic this gives 0.30000000000000004, so a writer that keeps too few digits
    // would read back 0.3 and fail the exact comparison.
    p.power = 0.1 + 0.2;
    p.vip = true;
    // This is 2^53 + 1, which a double cannot hold; a path through double would return
    // 9007199254740992.
    p.gold = 9007199254740993LL;
    p.titles = {"先锋", ""};
    p.heroes = {3, -1, 2147483647};
    return p;
}

void ExpectSame(const PlayerRecord& a, const PlayerRecord& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.power, b.power);
    EXPECT_EQ(a.vip, b.vip);
    EXPECT_EQ(a.gold, b.gold);
    EXPECT_EQ(a.titles, b.titles);
    EXPECT_EQ(a.heroes, b.heroes);
}

}  // namespace

TEST(XMLUtilTest, FileRoundTripKeepsEveryMemberExactly) {
    kdvtest::TempDir dir;
    std::string path = (dir.path() / "player.xml").string();
    XMLUtil::SerializeXML(Sample(), PlayerRecord::Xml(), path);

    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // With a start position of 0, rfind matches at the very beginning or not at all, so even a
    // byte-order mark ahead of the declaration would fail.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
    // The searched text stops before the quotes, because XML allows them raw or escaped inside an
    // element.
    EXPECT_NE(text.find("指挥官 &lt;Ada&gt; &amp;"), std::string::npos) << text;

    ExpectSame(*XMLUtil::DeserializeXML(text, PlayerRecord::Xml()), Sample());
}

TEST(XMLUtilTest, SerializeObjectReturnsTheTextAndLogsIt) {
    LogCapture log;
    std::string text = XMLUtil::SerializeObject(Sample(), PlayerRecord::Xml());
    // Must be an ASSERT, since the next lines index the first entry.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, LogType::Log);
    EXPECT_EQ(log.entries()[0].text, text);
    EXPECT_NE(text.find("<level>37</level>"), std::string::npos);
    ExpectSame(*XMLUtil::DeserializeXML(text, PlayerRecord::Xml()), Sample());
}

TEST(XMLUtilTest, MissingMembersKeepTheirDefaults) {
    auto record = XMLUtil::DeserializeXML("<PlayerRecord><level>5</level></PlayerRecord>", PlayerRecord::Xml());
    EXPECT_EQ(record->level, 5);
    EXPECT_EQ(record->name, "");
    EXPECT_TRUE(record->heroes.empty());
}

TEST(XMLUtilTest, SerializerFailuresReachTheCaller) {
    const char* bad[] = {
        "",                                                         // no document
        "<PlayerRecord><level>5</PlayerRecord>",                    // not well formed
        "<Other/>",                                                 // another record
        "<PlayerRecord><level>five</level></PlayerRecord>",         // not a number
        "<PlayerRecord><level>5x</level></PlayerRecord>",           // trailing text
        "<PlayerRecord><vip>maybe</vip></PlayerRecord>",            // not a flag
        "<PlayerRecord><level>99999999999</level></PlayerRecord>",  // out of range
    };
    for (const char* xml : bad)
        EXPECT_THROW(XMLUtil::DeserializeXML(xml, PlayerRecord::Xml()), XmlSerializerError) << xml;
}

TEST(XMLUtilTest, FileSystemFailuresReachTheCaller) {
    kdvtest::TempDir dir;
    // The folder "missing" is never created, so the file cannot be opened for writing.
    std::string path = (dir.path() / "missing" / "player.xml").string();
    EXPECT_THROW(XMLUtil::SerializeXML(Sample(), PlayerRecord::Xml(), path), std::system_error);
}

TEST(XMLUtilTest, Utf8BytesAndTextConvertBothWays) {
    std::string text = "版本 v1 ✓";
    std::vector<uint8_t> bytes = XMLUtil::StringToUTF8ByteArray(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(XMLUtil::UTF8ByteArrayToString(bytes), text);
    // A malformed byte decodes as the replacement character.
    EXPECT_EQ(XMLUtil::UTF8ByteArrayToString({'a', 0xFF, 'b'}),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(XMLUtil::UTF8ByteArrayToString({}), "");
}
