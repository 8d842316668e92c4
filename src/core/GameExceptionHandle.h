#pragma once
#include <exception>
#include <string>

#include "platform/engine/EngineLog.h"

// Keeps a trace of the last failures on the device (test builds): every exception entry of
// the engine log and every exception nobody caught goes to the phone's system log under
// "CrashReport" and to two text files in the persistent data folder. Thread-safe: one lock
// covers building a record and writing both files.
class GameExceptionHandle {
public:
    static constexpr const char* TAG = "CrashReport";
    static constexpr const char* LOCAL_CRASH_FILE = "lst_crash";
    static constexpr const char* LOCAL_CRASH_DETAIL = "lst_crash_detail";
    // The detail buffer is emptied before an entry once it holds more than this many units.
    static constexpr size_t kDetailLimit = 896;

    // Subscribes to the engine's log-message event and the unhandled-exception event; the
    // file paths are taken from the current engine's persistent data folder.
    static void Init();
    static void HandleException(const std::string& condition, const std::string& stackTrace,
                                platform::engine::LogType type);
    // The unhandled-exception handler: records the exception's message as the stack trace,
    // with no condition; any failure inside is dropped.
    static void OnUncaughtExceptionHandler(const std::exception_ptr& error);
    static bool CatchBuiltins0ArrayError(const std::string& stackTrace);
    static void NativeLog(const std::string& tag, const std::string& log);
    static void SaveDetailException(const std::string& condition, const std::string& stackTrace,
                                    platform::engine::LogType type);

    static std::string sExceptionContentToString();
    static std::string sLocal_crash_file_Path();
    static std::string sLocal_crash_detail_file_Path();
    // Test hook: unsubscribes and forgets the buffers and paths.
    static void ResetForTest();
};
