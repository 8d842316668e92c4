#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform::engine {

// The engine's ping of an address. Headless, there is no ICMP: a responder (set by tests or
// the host) decides the round-trip time in milliseconds, or no answer. The ping is done once
// that many milliseconds of the engine's real-time clock have passed since it started.
class Ping {
public:
    using Responder = std::function<std::optional<int>(const std::string& address)>;

    explicit Ping(std::string address);
    const std::string& ip() const { return address_; }
    bool isDone() const;
    // Round-trip time in milliseconds once done, else -1.
    int time() const { return isDone() ? *answerMs_ : -1; }

    // Without a responder no ping is ever answered.
    static void SetResponder(Responder responder);

private:
    std::string address_;
    double startedAt_ = 0;
    std::optional<int> answerMs_;
};

}  // namespace platform::engine
