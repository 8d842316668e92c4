/*
 * Appends each log call to one process-wide list and prints it to stderr, both under the same
 * mutex, so the recorded order and the printed order agree. Calls returns a copy, which later
 * logging does not change.
 */
#include "platform/device/AndroidSystemLog.h"

#include <cstdio>

namespace platform::device {
namespace {
struct Recorder {
    std::mutex mutex;
    std::vector<AndroidSystemLog::Call> calls;
};
// Built on first use, so logging also works during static initialization.
Recorder& TheRecorder() {
    static Recorder recorder;
    return recorder;
}
}  // namespace

void AndroidSystemLog::e(const std::string& tag, const std::string& text) {
    auto& r = TheRecorder();
    std::lock_guard lock(r.mutex);
    r.calls.push_back({"e", tag, text});
    std::fprintf(stderr, "E/%s: %s\n", tag.c_str(), text.c_str());
}

std::vector<AndroidSystemLog::Call> AndroidSystemLog::Calls() {
    auto& r = TheRecorder();
    std::lock_guard lock(r.mutex);
    return r.calls;
}

void AndroidSystemLog::ClearCalls() {
    auto& r = TheRecorder();
    std::lock_guard lock(r.mutex);
    r.calls.clear();
}

}  // namespace platform::device
