/*
 * Simulates a ping: the constructor asks the shared responder once for a delay, and completion is
 * then just a comparison of elapsed engine time with that delay.
 */
#include "platform/engine/io/Ping.h"

#include "platform/engine/Engine.h"

namespace platform::engine {
namespace {
Ping::Responder& CurrentResponder() {
    static Ping::Responder responder;
    return responder;
}
double RealNow() { return Engine::HasCurrent() ? Engine::Current().time().realtimeSinceStartup : 0.0; }
}  // namespace

Ping::Ping(std::string address) : address_(std::move(address)), startedAt_(RealNow()) {
    if (auto& responder = CurrentResponder()) answerMs_ = responder(address_);
    // A negative answer counts as none, so such a ping never completes.
    if (answerMs_ && *answerMs_ < 0) answerMs_.reset();
}

bool Ping::isDone() const { return answerMs_ && (RealNow() - startedAt_) * 1000.0 >= *answerMs_; }

void Ping::SetResponder(Responder responder) { CurrentResponder() = std::move(responder); }

}  // namespace platform::engine
