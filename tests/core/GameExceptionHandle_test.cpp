/*
 * Feeds entries into the engine log and checks what the crash handler makes of them. A recorded
 * entry goes three ways: lst_crash holds the latest record alone, lst_crash_detail gathers
 * several, and the Android system log gets one call with the same text as lst_crash. The handler
 * keeps static state, so the fixture resets it before Init and again after each test. Both files
 * are read back from the persistent data folder of the engine fixture.
 */
#include <gtest/gtest.h>
#include "platform/engine/io/FileText.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "TestSupport.h"
#include "core/GameExceptionHandle.h"
#include "platform/device/AndroidSystemLog.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/UnhandledException.h"

using platform::device::AndroidSystemLog;
using platform::engine::EngineLog;
using platform::engine::LogType;

namespace {

// A missing file reads as empty text, just like an empty one, so a test that needs absence has to
// ask the file system instead.
std::string ReadFile(const std::filesystem::path& p) { return platform::engine::ReadFileText(p).value_or(""); }

// Builds one entry of the detail file. The labels and line breaks take 29 characters, and with the
// type "Exception" the fixed frame comes to 38.
std::string Entry(const std::string& condition, const std::string& type, const std::string& stack) {
    return "condition:" + condition + "\ntype:" + type + "\nstackTrace:" + stack + "\n";
}

class CrashCapture : public ::testing::Test {
protected:
    void SetUp() override {
        GameExceptionHandle::ResetForTest();
        AndroidSystemLog::ClearCalls();
        // The "Ver:" line expected in lst_crash comes from this value.
        env.engine->application().version = "2.3.4";
        GameExceptionHandle::Init();
    }
    void TearDown() override {
        GameExceptionHandle::ResetForTest();
        AndroidSystemLog::ClearCalls();
    }
    std::filesystem::path Folder() const { return env.engine->application().persistentDataPath; }
    std::string Crash() const { return ReadFile(Folder() / "lst_crash"); }
    std::string Detail() const { return ReadFile(Folder() / "lst_crash_detail"); }
    kdvtest::EngineFixture env;
};

TEST_F(CrashCapture, OnlyExceptionsAndTheShaderArrayErrorAreRecorded) {
    EngineLog::Log("plain");
    EngineLog::Warning("careful");
    EngineLog::Error("ordinary error");
    // Same type and opening words as the recorded error below, so these alone do not qualify an
    // entry.
    EngineLog::Write(LogType::Error, "struct", "Cannot determine the struct size for 'SomethingElse'");
    EXPECT_FALSE(std::filesystem::exists(Folder() / "lst_crash"));
    EXPECT_TRUE(AndroidSystemLog::Calls().empty());

    EngineLog::Write(LogType::Error, "shader", "Cannot determine the struct size for 'Builtins0Array' at line 3");
    // The record has one line each for version, type, condition and stack trace, in that order.
    EXPECT_EQ(Crash(), "Ver:2.3.4\nError\nshader\nCannot determine the struct size for 'Builtins0Array' at line 3\n");
    const auto calls = AndroidSystemLog::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].tag, "CrashReport");
    EXPECT_EQ(calls[0].text, Crash());
    EXPECT_EQ(GameExceptionHandle::sExceptionContentToString(), Crash());
}

TEST_F(CrashCapture, TheLastRecordOverwritesAndTheDetailGathers) {
    EngineLog::Exception("first", "at A");
    EngineLog::Exception("second", "at B");
    EngineLog::Exception("", "at C");
    // An empty condition still keeps its line, hence the two line breaks after the type.
    EXPECT_EQ(Crash(), "Ver:2.3.4\nException\n\nat C\n");
    EXPECT_EQ(Detail(), Entry("first", "Exception", "at A") + Entry("second", "Exception", "at B") +
                            Entry("", "Exception", "at C"));
    EXPECT_EQ(AndroidSystemLog::Calls().size(), 3u);
}

TEST_F(CrashCapture, TheDetailBufferIsEmptiedOnceItHoldsMoreThan896Units) {
    struct Case {
        size_t firstEntryUnits;
        bool keepsFirst;
    };
    for (const auto& c : std::vector<Case>{{896, true}, {897, false}}) {
        // Runs again on the same fixture, so each pass starts with a fresh handler but uses the
        // same folder.
        SetUp();
        // An entry is 38 units plus the condition and the stack trace.
        const std::string stack(c.firstEntryUnits - 38 - 1, 's');
        // With "a" as condition the stack is 857 characters for an entry of 896 units and 858 for
        // 897.
        EngineLog::Exception("a", stack);
        EngineLog::Exception("b", "next");
        const std::string expected =
            (c.keepsFirst ? Entry("a", "Exception", stack) : std::string()) + Entry("b", "Exception", "next");
        // In the 896 case the second entry adds 43 units, and all 939 still reach the file. The
        // limit decides what is carried over, not how long the file may get.
        EXPECT_EQ(Detail(), expected) << c.firstEntryUnits;
    }
    // Units, not bytes: 300 wide characters are 900 bytes but 338 units with the entry frame.
    SetUp();
    std::string wide;
    for (int i = 0; i < 300; ++i) wide += "\xE5\xAD\x97";
    // Cutting three bytes removes one whole character. The 299 left, plus "w" and the frame, make
    // 338 units; counted in bytes the entry would be 936, past the limit, and "w" would be lost.
    EngineLog::Exception("w", wide.substr(0, wide.size() - 3));
    EngineLog::Exception("x", "y");
    EXPECT_NE(Detail().find("condition:w"), std::string::npos);
    EXPECT_NE(Detail().find("condition:x"), std::string::npos);
}

TEST_F(CrashCapture, AnUncaughtExceptionIsRecordedWithItsMessageAsTheStackTrace) {
    platform::engine::UnhandledException::Raise(std::make_exception_ptr(std::logic_error("nobody caught me")));
    EXPECT_EQ(Crash(), "Ver:2.3.4\nException\n\nnobody caught me\n");
    EXPECT_EQ(Detail(), Entry("", "Exception", "nobody caught me"));
    // Not an exception object, or none: nothing.
    platform::engine::UnhandledException::Raise(std::make_exception_ptr(42));
    platform::engine::UnhandledException::Raise(nullptr);
    // The one call belongs to the logic_error; the two raises after it add none.
    EXPECT_EQ(AndroidSystemLog::Calls().size(), 1u);
}

TEST_F(CrashCapture, AnUnwritableFileIsCaughtWithoutReenteringTheHandler) {
    std::filesystem::create_directories(Folder() / "lst_crash");  // a folder where the file should be
    EXPECT_NO_THROW(EngineLog::Exception("disk", "full"));
    EXPECT_EQ(AndroidSystemLog::Calls().size(), 1u);
    EXPECT_EQ(env.log.Count(LogType::Exception), 1u);  // only the original entry
    // Reporting the failed write through the engine log would send it back into the handler, so
    // the log must show neither a second exception nor an error.
    EXPECT_EQ(env.log.Count(LogType::Error), 0u);
    EXPECT_EQ(Detail(), Entry("disk", "Exception", "full"));  // the other file is still written
}

}  // namespace
