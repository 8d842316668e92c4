/*
 * Keeps a playback time that advances by the scaled frame time while playing; pausing keeps it and
 * stopping resets it.
 */
#include "platform/engine/PlayableDirector.h"

#include "platform/engine/EngineState.h"

namespace platform::engine {

void PlayableDirector::Play() { state_ = PlayState::Playing; }
void PlayableDirector::Pause() { state_ = PlayState::Paused; }

void PlayableDirector::Stop() {
    // State and time are reset before the handlers run, so a handler may call Play and playback
    // then starts from 0.
    state_ = PlayState::Paused;
    time_ = 0;
    const auto handlers = stopped;  // a handler may add another
    for (const auto& h : handlers)
        if (h) h(this);
}

void PlayableDirector::Update() {
    if (state_ == PlayState::Playing) time_ += Time::deltaTime();
}

}  // namespace platform::engine
