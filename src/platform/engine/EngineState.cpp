/*
 * Most of the functions here read or change the clocks of whichever engine is current at the call,
 * narrowing its doubles to float where the accessor returns one. InputState::BeginFrame turns the
 * input queued since its last call into the state the frame's code reads, and the disk query
 * answers from a preset figure before it asks the file system.
 */
#include "platform/engine/EngineState.h"

#include <sys/statvfs.h>

#include "platform/engine/Engine.h"

namespace platform::engine {

float Time::deltaTime() {
    auto& t = Engine::Current().time();
    // Inside a fixed step this is the fixed step length, so code that integrates by deltaTime
    // works unchanged in both kinds of update.
    return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(Engine::Current().time().unscaledDeltaTime); }
float Time::time() { return static_cast<float>(Engine::Current().time().time); }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().time().unscaledTime); }
// Asks the engine for the real time now, so it can move on within a frame; TimeState's stored
// field is not read.
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Current().RealtimeNow()); }
// Keeps the precision a float loses in long runs: beyond 131072 s, neighbouring floats are 1/64 s
// apart, about one frame at 60 Hz.
double Time::timeAsDouble() { return Engine::Current().time().time; }
double Time::realtimeAsDouble() { return Engine::Current().RealtimeNow(); }
float Time::timeScale() { return static_cast<float>(Engine::Current().time().timeScale); }
void Time::SetTimeScale(float s) { Engine::Current().time().timeScale = s < 0 ? 0 : s; }
float Time::fixedDeltaTime() { return static_cast<float>(Engine::Current().time().fixedDeltaTime); }
void Time::SetFixedDeltaTime(float s) {
    // Zero and negative steps are ignored and the earlier step stays.
    if (s > 0) Engine::Current().time().fixedDeltaTime = s;
}
int64_t Time::frameCount() { return Engine::Current().time().frameCount; }

int64_t DeviceState::FreeDiskBytes(const std::string& path) const {
    if (freeDiskBytes) return *freeDiskBytes;
    struct statvfs st {};
    if (statvfs(path.empty() ? "." : path.c_str(), &st) != 0) return 0;
    // Both factors are widened before multiplying, so the product is computed in 64 bits: 1000
    // blocks of 4096 bytes give 4096000.
    return static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize);
}

void InputState::BeginFrame() {
    keysDown = std::move(queuedKeys_);
    // A moved-from set has unspecified contents, so it is emptied explicitly before new keys are
    // queued.
    queuedKeys_.clear();
    mouseDownThisFrame = false;
    mouseUpThisFrame = false;
    mouseScrollDelta = 0;
    // The move is applied before the presses and releases, so a queued press or release decides
    // the final position even if the move was queued after it.
    if (queuedMove_) {
        mousePosition = *queuedMove_;
        queuedMove_.reset();
    }
    for (const auto& ev : queuedPointer_) {
        mousePosition = ev.pos;
        if (ev.down) mouseDownThisFrame = true;
        else mouseUpThisFrame = true;
        // The last event wins: a press and a release queued together set both frame flags but
        // leave the pointer not held.
        mouseHeld = ev.down;
    }
    queuedPointer_.clear();
}

}  // namespace platform::engine
