/*
 * Records exceptions from two sources, the engine log and the uncaught-exception listener, both of
 * which end in HandleException. That method filters by type, builds a report, writes it to the
 * system log and to a crash file, and appends an entry to a running detail file. All state sits in
 * one CrashState guarded by its mutex, and a per-thread flag stops the handler from re-entering
 * itself. Init must run first, because it supplies the file paths and registers both sources.
 */
#include "core/GameExceptionHandle.h"

#include <cstdio>
#include <fstream>
#include <mutex>

#include "platform/device/AndroidSystemLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/UnhandledException.h"
#include "platform/engine/io/Utf8.h"

using platform::engine::EngineLog;
using platform::engine::LogType;

namespace {
constexpr const char* kStructSizeMessage = "Cannot determine the struct size for '";
constexpr const char* kBuiltinShaderArray = "Builtins0Array";

// The fields are read and written under lock. The two ids are kept so that the registrations can
// be removed later.
struct CrashState {
    std::mutex lock;
    bool installed = false;
    int sinkId = 0;
    int uncaughtId = 0;
    std::string version;
    std::string crashFilePath;
    std::string detailFilePath;
    std::string sExceptionContent;
    std::string sExceptionContentToString;
    std::string crashDetailSb;
    size_t crashDetailUnits = 0;
};
CrashState& State() {
    static CrashState state;
    return state;
}
// Set while this thread is inside the handler, so nothing it does can re-enter it.
thread_local bool t_handling = false;

void WriteWhole(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::ios_base::failure("cannot open " + path);
    out << content;
    // Flushing here brings a write error to light while it can still be thrown; the stream's
    // destructor would swallow it.
    out.flush();
    if (!out) throw std::ios_base::failure("cannot write " + path);
}

// I/O trouble is told on stderr only: the engine log would lead back into the handler.
void WriteOrReport(const std::string& path, const std::string& content) {
    if (path.empty()) return;  // not installed: no folder to write to
    try {
        WriteWhole(path, content);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "GameExceptionHandle: %s\n", e.what());
    }
}

void AppendDetailLocked(CrashState& s, const std::string& condition, const std::string& stackTrace, LogType type) {
    // The size is tested before the new entry is added, so the text may exceed the limit by one
    // entry. The following call then drops everything collected and starts again with its own
    // entry.
    if (s.crashDetailUnits > GameExceptionHandle::kDetailLimit) {
        s.crashDetailSb.clear();
        s.crashDetailUnits = 0;
    }
    std::string entry = "condition:" + condition + "\n" + "type:" + EngineLog::TypeName(type) + "\n" +
                        "stackTrace:" + stackTrace + "\n";
    // The length is counted in UTF-16 units, not bytes: a three-byte UTF-8 character adds 1 and a
    // four-byte one adds 2.
    s.crashDetailUnits += platform::engine::Utf8::Utf16Length(entry);
    s.crashDetailSb += entry;
    // The file is rewritten with the whole collected text each time, so after a clear it loses the
    // older entries too.
    WriteOrReport(s.detailFilePath, s.crashDetailSb);
}

// Clears the flag on every way out, exceptions included; if it stayed set, this thread would
// ignore all later exceptions.
struct HandlingScope {
    HandlingScope() { t_handling = true; }
    ~HandlingScope() { t_handling = false; }
};
}  // namespace

void GameExceptionHandle::Init() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    // Repeated calls do nothing, which prevents a second sink from reporting each exception twice.
    if (s.installed) return;
    auto& app = platform::engine::Engine::Current().application();
    s.version = app.version;
    s.crashFilePath = app.persistentDataPath + "/" + LOCAL_CRASH_FILE;
    s.detailFilePath = app.persistentDataPath + "/" + LOCAL_CRASH_DETAIL;
    // Version and paths are filled in before the sink is added, and the lock is held to the end,
    // so a handler on another thread waits until the setup is complete.
    s.sinkId =
        EngineLog::AddSink([](const platform::engine::LogEntry& e) { HandleException(e.text, e.stackTrace, e.type); });
    s.uncaughtId = platform::engine::UnhandledException::AddListener(&OnUncaughtExceptionHandler);
    platform::engine::UnhandledException::InstallTerminateHook();
    s.installed = true;
}

bool GameExceptionHandle::CatchBuiltins0ArrayError(const std::string& stackTrace) {
    // Both fragments must occur in the stack trace; the condition text is not looked at.
    return stackTrace.find(kStructSizeMessage) != std::string::npos &&
           stackTrace.find(kBuiltinShaderArray) != std::string::npos;
}

void GameExceptionHandle::HandleException(const std::string& condition, const std::string& stackTrace, LogType type) {
    // This test has to come before the lock: the mutex is not recursive, so a nested call on the
    // same thread would block on itself.
    if (t_handling) return;
    // Ordinary errors are ignored. An Error entry passes only when its stack trace matches the
    // shader-array pattern, while an Exception entry always passes.
    if (!(type == LogType::Exception || (type == LogType::Error && CatchBuiltins0ArrayError(stackTrace)))) return;
    HandlingScope scope;
    auto& s = State();
    std::lock_guard guard(s.lock);
    s.sExceptionContent.clear();
    s.sExceptionContent += "Ver:" + s.version + "\n";
    s.sExceptionContent += std::string(EngineLog::TypeName(type)) + "\n";
    s.sExceptionContent += condition + "\n";
    s.sExceptionContent += stackTrace + "\n";
    // This copy stays available through the accessor until the next report replaces it.
    s.sExceptionContentToString = s.sExceptionContent;
    NativeLog(TAG, s.sExceptionContentToString);
    // The crash file is truncated on each write and so holds just the latest report, whereas the
    // detail file gathers several.
    WriteOrReport(s.crashFilePath, s.sExceptionContentToString);
    AppendDetailLocked(s, condition, stackTrace, type);
}

void GameExceptionHandle::SaveDetailException(const std::string& condition, const std::string& stackTrace,
                                              LogType type) {
    // Adds to the detail text only: there is no filter by type, and the crash file and the last
    // report stay as they are.
    auto& s = State();
    std::lock_guard guard(s.lock);
    AppendDetailLocked(s, condition, stackTrace, type);
}

void GameExceptionHandle::OnUncaughtExceptionHandler(const std::exception_ptr& error) {
    if (!error) return;
    try {
        std::string message;
        try {
            // Rethrowing is the way to reach the object behind an exception_ptr; thrown values not
            // derived from std::exception are left unreported.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
            return;  // not an exception object
        }
        // The message travels in the stack-trace position with an empty condition, so the report
        // has a blank line between the type and the message. The outer catch keeps a failure in
        // here from leaving the handler.
        HandleException({}, message, LogType::Exception);
    } catch (...) {
    }
}

void GameExceptionHandle::NativeLog(const std::string& tag, const std::string& log) {
    platform::device::AndroidSystemLog::e(tag, log);
}

std::string GameExceptionHandle::sExceptionContentToString() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    // Returned by value, so the caller's text is copied under the lock and is not affected by a
    // later report.
    return s.sExceptionContentToString;
}
std::string GameExceptionHandle::sLocal_crash_file_Path() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    return s.crashFilePath;
}
std::string GameExceptionHandle::sLocal_crash_detail_file_Path() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    return s.detailFilePath;
}

void GameExceptionHandle::ResetForTest() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    // The ids are meaningful only after Init, so nothing is unregistered without it.
    if (s.installed) {
        EngineLog::RemoveSink(s.sinkId);
        platform::engine::UnhandledException::RemoveListener(s.uncaughtId);
    }
    s.installed = false;
    s.version.clear();
    // With the paths empty, later writes are skipped until Init runs again.
    s.crashFilePath.clear();
    s.detailFilePath.clear();
    s.sExceptionContent.clear();
    s.sExceptionContentToString.clear();
    s.crashDetailSb.clear();
    s.crashDetailUnits = 0;
}
