/*
 * Plays the part of a Java activity: a call made by method name is logged, then ends in a preset
 * failure, a preset answer or an empty answer. One mutex guards the log and both preset tables, so
 * calls and set-up may come from different threads.
 */
#include "platform/device/AndroidActivity.h"

namespace platform::device {

AndroidActivity::Answer AndroidActivity::Invoke(const std::string& method, std::vector<Argument> arguments) {
    std::lock_guard lock(mutex_);
    // Recorded before the failure lookup, so a call that throws still shows up in the log.
    calls_.push_back({method, std::move(arguments)});
    // A failure wins over an answer set for the same method; after ClearFailure the stored answer
    // applies again.
    if (auto failure = failures_.find(method); failure != failures_.end()) throw AndroidCallError(failure->second);
    if (auto answer = answers_.find(method); answer != answers_.end()) return answer->second;
    return {};
}

void AndroidActivity::SetAnswer(const std::string& method, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[method] = std::move(answer);
}

void AndroidActivity::SetFailure(const std::string& method, const std::string& message) {
    std::lock_guard lock(mutex_);
    failures_[method] = message;
}

void AndroidActivity::ClearFailure(const std::string& method) {
    std::lock_guard lock(mutex_);
    failures_.erase(method);
}

std::vector<AndroidActivity::Call> AndroidActivity::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<AndroidActivity::Call> AndroidActivity::CallsOf(const std::string& method) const {
    std::lock_guard lock(mutex_);
    std::vector<Call> out;
    for (const auto& call : calls_)
        if (call.method == method) out.push_back(call);
    return out;
}

void AndroidActivity::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

}  // namespace platform::device
