/*
 * Simulates video playback as a small state machine that Update advances. Preparing, raising
 * started and advancing time take separate frames: an unprepared Play is remembered, the next
 * Update prepares, the one after raises started, and time moves from the third. Stop drops the
 * preparation too, so the following Play goes through all of it again.
 */
#include "platform/engine/animation/VideoPlayer.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/EngineState.h"

namespace platform::engine {

void VideoPlayer::Prepare() { preparing_ = true; }

void VideoPlayer::Play() {
    if (!prepared_) {
        playWhenPrepared_ = true;
        preparing_ = true;
        return;
    }
    // Play on a running video neither rewinds nor raises started again.
    if (playing_) return;
    playing_ = true;
    startPending_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    startPending_ = false;
    playWhenPrepared_ = false;
    preparing_ = false;
    prepared_ = false;
    time_ = 0;
}

void VideoPlayer::FinishPrepare() {
    preparing_ = false;
    std::error_code ec;
    if (url.empty() || !std::filesystem::is_regular_file(url, ec)) {
        playWhenPrepared_ = false;
        // Copies: a handler may add handlers.
        auto handlers = errorReceived;
        for (auto& h : handlers)
            if (h) h(this, "Cannot read file: " + url);
        return;
    }
    prepared_ = true;
    // Handlers run before the remembered Play is checked, so a Stop from a handler cancels it.
    Raise(prepareCompleted, this);
    if (playWhenPrepared_) {
        playWhenPrepared_ = false;
        Play();
    }
}

void VideoPlayer::Update() {
    if (preparing_) {
        FinishPrepare();
        return;
    }
    if (!playing_) return;
    if (startPending_) {
        startPending_ = false;
        Raise(started, this);
        return;
    }
    time_ += Time::unscaledDeltaTime();
    if (time_ < length) return;
    Raise(loopPointReached, this);
    if (isLooping) {
        // The overshoot is dropped: with length 10, a time of 10.02 restarts at 0, not 0.02.
        time_ = 0;
    } else {
        playing_ = false;
        time_ = length;
    }
}

void VideoPlayer::Raise(const std::vector<EventHandler>& handlers, VideoPlayer* self) {
    auto copy = handlers;
    for (auto& h : copy)
        if (h) h(self);
}

}  // namespace platform::engine
