/*
 * Tracks playback position without producing sound: Play and Stop reset it, and LateUpdate
 * advances it until the clip ends or wraps.
 */
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EngineState.h"

namespace platform::engine {

void AudioSource::SetClip(std::shared_ptr<AssetObject> clip, double lengthSeconds) {
    // Setting the same clip again only updates its length; playback goes on.
    if (clip != clip_) Stop();
    clip_ = std::move(clip);
    length_ = clip_ ? std::max(0.0, lengthSeconds) : 0.0;
}

void AudioSource::Play() {
    time_ = 0;
    paused_ = false;
    playing_ = clip_ != nullptr && isActiveAndEnabled();
    if (playing_) ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::LateUpdate() {
    if (!playing_ || paused_) return;
    // A negative pitch also moves time forward.
    time_ += Time::unscaledDeltaTime() * std::fabs(pitch);
    if (time_ < length_) return;
    if (loop && length_ > 0) {
        // Keeps the overshoot: with length 2, a time of 2.1 wraps to 0.1.
        time_ = std::fmod(time_, length_);
        return;
    }
    playing_ = false;
    time_ = 0;
}

}  // namespace platform::engine
