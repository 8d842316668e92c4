/*
 * Keeps the one registered sender in a mutex-guarded slot and forwards log points to it. Send
 * takes its own reference through Get, so a sender replaced by Set during a call stays alive until
 * that call returns. The recording sender guards its list with a separate lock.
 */
#include "core/LogPointSink.h"

namespace {

struct SinkSlot {
    std::mutex mutex;
    std::shared_ptr<LogPointSink> sink;
};

// Built on first use, so a sender can be registered even from another file's static
// initialisation.
SinkSlot& Slot() {
    static SinkSlot slot;
    return slot;
}

}  // namespace

void LogPointSink::Set(std::shared_ptr<LogPointSink> sink) {
    std::lock_guard<std::mutex> lock(Slot().mutex);
    Slot().sink = std::move(sink);
}

std::shared_ptr<LogPointSink> LogPointSink::Get() {
    std::lock_guard<std::mutex> lock(Slot().mutex);
    return Slot().sink;
}

void LogPointSink::Send(const std::string& eventName, const Content& content) {
    // Called outside the slot lock: a sender may itself read preferences or log.
    if (auto sink = Get()) sink->SendLogPoint(eventName, content);
}

void RecordingLogPointSink::SendLogPoint(const std::string& eventName, const Content& content) {
    std::lock_guard<std::mutex> lock(mutex_);
    records_.push_back({eventName, content});
}

// Returns a copy, so the caller can walk it while other threads keep recording.
std::vector<RecordingLogPointSink::Record> RecordingLogPointSink::records() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return records_;
}

size_t RecordingLogPointSink::Count(const std::string& eventName) const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const auto& r : records_)
        if (r.eventName == eventName) ++n;
    return n;
}
