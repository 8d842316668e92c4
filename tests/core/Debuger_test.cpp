/*
 * Checks which messages Debuger writes and what the lines look like. A LogCapture collects the
 * output while the tests change the level mask, the time switch and the clock. These three are
 * static, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core/Debuger.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/WallClock.h"

using namespace platform::engine;

namespace {

// Counts how often it is turned into text.
struct Expensive {
    // Static, so it keeps counting across tests; a test has to zero it before use.
    static inline int formatted = 0;
};
std::ostream& operator<<(std::ostream& out, const Expensive&) {
    ++Expensive::formatted;
    return out << "expensive";
}

class DebugerTest : public ::testing::Test {
protected:
    LogCapture log;
    void TearDown() override {
        // 7 is 1 + 2 + 4, which lets all three levels through.
        Debuger::SetLogLevel(7);
        Debuger::enableTime = false;
        WallClock::SetSourceForTests({});
    }
    void WriteAll() {
        Debuger::Log("log");
        Debuger::LogWarning("warn");
        Debuger::LogError("error");
    }
};

}  // namespace

TEST_F(DebugerTest, TheMaskSelectsWhichLevelsAreWritten) {
    struct Case {
        int mask;
        size_t logs, warnings, errors;
    };
    // Bit 1 stands for logs, 2 for warnings and 4 for errors. Mask 3 is 1 + 2, so the error is
    // held back.
    for (const Case c : {Case{7, 1, 1, 1}, Case{4, 0, 0, 1}, Case{0, 0, 0, 0}, Case{3, 1, 1, 0}, Case{2, 0, 1, 0}}) {
        log.Clear();
        Debuger::SetLogLevel(c.mask);
        WriteAll();
        EXPECT_EQ(log.Count(LogType::Log), c.logs) << c.mask;
        EXPECT_EQ(log.Count(LogType::Warning), c.warnings) << c.mask;
        EXPECT_EQ(log.Count(LogType::Error), c.errors) << c.mask;
    }
    // IsContain asks for a shared bit: 3 is 1 + 2 and has none in common with 4, while 6 is 4 + 2
    // and does.
    Debuger::SetLogLevel(4);
    EXPECT_FALSE(Debuger::IsContain(3));
    EXPECT_TRUE(Debuger::IsContain(6));
    EXPECT_TRUE(Debuger::IsContain(Debuger::LogLevel::LogError));
}

TEST_F(DebugerTest, AMaskedMessageIsNeverTurnedIntoText) {
    Expensive::formatted = 0;
    Debuger::SetLogLevel(4);
    Debuger::Log(Expensive{});
    Debuger::LogWarning("tag", Expensive{});
    EXPECT_EQ(Expensive::formatted, 0);
    // One call that passes the mask formats its argument once, not once for a check and again for
    // the output.
    Debuger::LogError("tag:", Expensive{});
    EXPECT_EQ(Expensive::formatted, 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "tag:expensive"));
}

TEST_F(DebugerTest, LinesAreTagPlusMessageWithoutSeparator) {
    // A null text pointer must count as empty text, since streaming one directly is not allowed in
    // C++.
    const char* nullText = nullptr;
    Debuger::Log(nullptr);
    Debuger::Log("T:", nullptr);
    Debuger::Log("T:", 12);
    Debuger::Log(std::string("plain"));
    Debuger::Log("flag ", true);
    Debuger::Log(nullText, 1.5);
    const auto entries = log.entries();
    // Stops the test if a line is missing, because the checks below index into the list.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].text, "");
    EXPECT_EQ(entries[1].text, "T:");
    EXPECT_EQ(entries[2].text, "T:12");
    EXPECT_EQ(entries[3].text, "plain");
    EXPECT_EQ(entries[4].text, "flag True");
    EXPECT_EQ(entries[5].text, "1.5");
}

TEST_F(DebugerTest, WithTimeEachLineStartsWithTheLocalTime) {
    // The fixed clock has one-digit parts, so the text shows the padding: two digits for hours,
    // minutes and seconds, three for milliseconds.
    WallClock::SetSourceForTests([] { return WallClock::LocalTime{9, 5, 3, 7}; });
    EXPECT_EQ(Debuger::GetLogTime(), "[09:05:03.007] ");
    Debuger::enableTime = true;
    Debuger::Log("tag>", "msg");
    EXPECT_TRUE(log.Contains(LogType::Log, "[09:05:03.007] tag>msg"));
    // Concat takes the message first and the tag second, but the tag is written first: "m" and "t"
    // give "tm".
    EXPECT_EQ(Debuger::Concat("m", "t"), "[09:05:03.007] tm");
}
