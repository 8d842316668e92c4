/*
 * Sends each log entry to the sinks registered in one process-wide hub, or to stderr when there
 * are none. The calls for the single log types all end in Write, which copies the sinks under the
 * hub's lock and calls them after releasing it. LogCapture is such a sink: it stores entries under
 * its own lock and, by being registered, turns off the stderr fallback.
 */
#include "platform/engine/EngineLog.h"

#include <cstdio>
#include <map>

#include "platform/engine/RichTextTerminal.h"

namespace platform::engine {
namespace {
struct LogHub {
    std::mutex mutex;
    std::map<int, EngineLog::Sink> sinks;
    int nextId = 1;
};
LogHub& Hub() {
    // Built on first use, so logging from the constructor of another static object works too.
    static LogHub hub;
    return hub;
}
}  // namespace

const char* EngineLog::TypeName(LogType type) {
    switch (type) {
        case LogType::Log: return "Log";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void EngineLog::WriteToStderr(const LogEntry& e) {
    const std::string text = RichTextTerminal::Render(e.text, RichTextTerminal::StderrColours());
    // A plain log line gets no tag, while a warning with the text x prints as [Warning] x.
    if (e.type == LogType::Log) std::fprintf(stderr, "%s\n", text.c_str());
    else std::fprintf(stderr, "[%s] %s\n", TypeName(e.type), text.c_str());
    if (!e.stackTrace.empty()) std::fprintf(stderr, "%s\n", e.stackTrace.c_str());
}

void EngineLog::Write(LogType type, const std::string& text, const std::string& stackTrace) {
    LogEntry entry{type, text, stackTrace};
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(Hub().mutex);
        // Copied so that a sink may log, or add and remove sinks, without locking the same
        // non-recursive mutex twice.
        for (auto& [id, s] : Hub().sinks) sinks.push_back(s);
    }
    if (sinks.empty()) {
        WriteToStderr(entry);
        return;
    }
    for (auto& s : sinks) s(entry);
}

void EngineLog::Log(const std::string& text) { Write(LogType::Log, text); }
void EngineLog::Warning(const std::string& text) { Write(LogType::Warning, text); }
void EngineLog::Error(const std::string& text) { Write(LogType::Error, text); }
void EngineLog::Exception(const std::string& text, const std::string& st) { Write(LogType::Exception, text, st); }

int EngineLog::AddSink(Sink sink) {
    std::lock_guard lock(Hub().mutex);
    // Ids only go up, so the id of a removed sink is not handed out again.
    const int id = Hub().nextId++;
    Hub().sinks.emplace(id, std::move(sink));
    return id;
}

void EngineLog::RemoveSink(int id) {
    std::lock_guard lock(Hub().mutex);
    Hub().sinks.erase(id);
}

LogCapture::LogCapture(bool echo) {
    sinkId_ = EngineLog::AddSink([this, echo](const LogEntry& e) {
        {
            std::lock_guard lock(mutex_);
            entries_.push_back(e);
        }
        if (echo) EngineLog::WriteToStderr(e);
    });
}
LogCapture::~LogCapture() { EngineLog::RemoveSink(sinkId_); }

std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}
// Takes no lock here, since CountContaining locks the same mutex.
bool LogCapture::Contains(const std::string& fragment) const { return CountContaining(fragment) > 0; }
bool LogCapture::Contains(LogType type, const std::string& fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.type == type && e.text.find(fragment) != std::string::npos) return true;
    return false;
}
size_t LogCapture::Count(LogType type) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& e : entries_) n += e.type == type;
    return n;
}
size_t LogCapture::CountContaining(const std::string& fragment) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    // The comparison adds 1 for a match, so an entry counts once however often it holds the
    // fragment. An empty fragment matches every entry.
    for (const auto& e : entries_) n += e.text.find(fragment) != std::string::npos;
    return n;
}
void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace platform::engine
