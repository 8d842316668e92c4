#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform::engine {

enum class LogType { Log, Warning, Error, Exception };

struct LogEntry {
    LogType type;
    std::string text;
    std::string stackTrace;
};

// The engine's log. Thread-safe; every entry goes to each sink and each listener (the
// system's log-message event). With no sink installed entries go to stderr.
class EngineLog {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Log(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Exception(const std::string& text, const std::string& stackTrace = {});
    static void Write(LogType type, const std::string& text, const std::string& stackTrace = {});

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static const char* TypeName(LogType type);
    // Writes to stderr in the client's format.
    static void WriteToStderr(const LogEntry& e);
};

// Captures the log for the lifetime of the object (tests); stderr output is suppressed
// unless `echo` is set.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    bool Contains(const std::string& fragment) const;
    bool Contains(LogType type, const std::string& fragment) const;
    size_t Count(LogType type) const;
    size_t CountContaining(const std::string& fragment) const;
    void Clear();

private:
    int sinkId_;
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace platform::engine
