#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "TestSupport.h"

namespace kdvtest {

// Steps frames of `dt` engine seconds until `done` holds, for at most `wallSeconds` of real
// time (real sockets and threads need real time to answer; a loaded test machine needs
// generous bounds). False on time-out.
inline bool PumpUntil(EngineFixture& f, const std::function<bool()>& done, double wallSeconds = 30.0,
                      double dt = 0.001) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        f.Step(1, dt);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

}  // namespace kdvtest
