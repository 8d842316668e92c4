/*
 * Stresses the crash capture from four threads that report 40 exceptions each, odd ones through
 * the engine log and even ones as unhandled exceptions. Afterwards the two files and the system
 * log must consist of whole records. Each report carries its thread and index in its text, so a
 * record mixed from two reports can be recognised. The capture and the system log are static and
 * are cleared at both ends.
 */
#include <gtest/gtest.h>
#include "platform/engine/io/FileText.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "core/GameExceptionHandle.h"
#include "platform/device/AndroidSystemLog.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/UnhandledException.h"

namespace {

// An unreadable file gives an empty text, which the patterns below do not match, so a missing file
// fails the test.
std::string ReadFile(const std::filesystem::path& p) { return platform::engine::ReadFileText(p).value_or(""); }

TEST(CrashCaptureThreads, ConcurrentRecordsNeverInterleave) {
    kdvtest::EngineFixture env;
    GameExceptionHandle::ResetForTest();
    platform::device::AndroidSystemLog::ClearCalls();
    GameExceptionHandle::Init();
    constexpr int kThreads = 4, kEach = 40;
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([t] {
                for (int i = 0; i < kEach; ++i) {
                    const std::string id = std::to_string(t) + "-" + std::to_string(i);
                    if (i % 2) platform::engine::EngineLog::Exception("cond" + id, "stack" + id);
                    else
                        platform::engine::UnhandledException::Raise(
                            std::make_exception_ptr(std::runtime_error("stack" + id)));
                }
            });
        // The files and the call list are complete only once all threads have ended.
        for (auto& th : threads) th.join();
    }
    const auto folder = std::filesystem::path(env.engine->application().persistentDataPath);
    // The last record is one whole record.
    const std::regex record("Ver:1\\.0\\.0\nException\n(cond(\\d+-\\d+))?\nstack(\\d+-\\d+)\n");
    std::smatch m;
    const std::string crash = ReadFile(folder / "lst_crash");
    ASSERT_TRUE(std::regex_match(crash, m, record)) << crash;
    // A raised exception leaves the condition line empty. If there is a condition, its id must
    // equal that of the stack, as in cond2-7 with stack2-7.
    if (m[1].matched) {
        EXPECT_EQ(m[2].str(), m[3].str());
    }
    // The detail file is a sequence of whole entries.
    const std::regex entries("(condition:(cond(\\d+-\\d+))?\ntype:Exception\nstackTrace:stack(\\d+-\\d+)\n)+");
    const std::string detail = ReadFile(folder / "lst_crash_detail");
    EXPECT_TRUE(std::regex_match(detail, entries)) << detail;
    const auto calls = platform::device::AndroidSystemLog::Calls();
    // 4 * 40 makes 160 calls, one for each report, so none was lost or written twice.
    EXPECT_EQ(calls.size(), static_cast<size_t>(kThreads * kEach));
    for (const auto& c : calls) EXPECT_TRUE(std::regex_match(c.text, record)) << c.text;
    GameExceptionHandle::ResetForTest();
    platform::device::AndroidSystemLog::ClearCalls();
}

}  // namespace
