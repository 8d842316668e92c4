/*
 * Keeps the playback clock of one model and turns it into a frame index and a cross-fade weight.
 * Play and CrossFade choose a clip and reset the clock, Update advances it, and the query methods
 * derive their answers from it. Looping clips run on mResTime and the others on time, so a reader
 * has to go through CurrentTime.
 */
#include "arena/GPUSkinningPlayer.h"

#include <algorithm>

GPUSkinningPlayer::GPUSkinningPlayer(std::shared_ptr<const GPUSkinningAnimation> animation)
    : animation_(std::move(animation)) {}

float GPUSkinningPlayer::CurrentTime() const {
    if (!playingClip) return 0;
    return playingClip->wrapMode == GPUSkinningWrapMode::Loop ? mResTime : time;
}

int GPUSkinningPlayer::FrameIndex() const {
    if (!playingClip) return 0;
    if (playingClip->wrapMode == GPUSkinningWrapMode::Loop) {
        const float length = playingClip->length;
        // Takes off the whole loops: with length 2 and mResTime 5, 5 - 2 * 2 leaves 1 second. A
        // negative time stays negative here and is wrapped by FrameIndexAt.
        const float t = length > 0 ? mResTime - length * static_cast<float>(static_cast<int>(mResTime / length)) : 0;
        return playingClip->FrameIndexAt(t);
    }
    return playingClip->FrameIndexAt(time);
}

bool GPUSkinningPlayer::IsTimeAtTheEndOfLoop() const {
    // True as soon as the last frame shows, slightly before the clip's full length: a one-second
    // clip at 30 frames per second gets there at frame 29.
    return playingClip && playingClip->wrapMode == GPUSkinningWrapMode::Once &&
           FrameIndex() == playingClip->frameCount() - 1;
}

float GPUSkinningPlayer::CrossFadeBlend() const {
    // No fade is running, so the current clip has full weight.
    if (crossFadeTime <= 0) return 1;
    return std::clamp(crossFadeProgress / crossFadeTime, 0.0f, 1.0f);
}

bool GPUSkinningPlayer::MayRestartSameClip() const { return !isPlaying || IsTimeAtTheEndOfLoop(); }

void GPUSkinningPlayer::Restart(float normalizedTime) {
    const float t = std::clamp(normalizedTime, 0.0f, 1.0f) * playingClip->length;
    time = t;
    mResTime = t;
    isPlaying = true;
}

void GPUSkinningPlayer::SetNewPlayingClip(const GPUSkinningClip* clip, float normalizedTime) {
    lastPlayedClip = playingClip;
    // Must be read before playingClip changes, since CurrentTime picks its clock by that clip's
    // wrap mode.
    lastPlayedTime = CurrentTime();
    playingClip = clip;
    crossFadeTime = -1;
    crossFadeProgress = 0;
    Restart(normalizedTime);
}

void GPUSkinningPlayer::Play(const std::string& clipName, float normalizedTime) {
    const GPUSkinningClip* clip = animation_ ? animation_->FindClip(clipName) : nullptr;
    if (!clip) return;
    if (clip != playingClip) {
        SetNewPlayingClip(clip, normalizedTime);
    } else if (MayRestartSameClip()) {
        // A request for the clip already playing is ignored until it stops or reaches its end, so
        // repeated calls do not jerk it back to the start.
        Restart(normalizedTime);
    }
}

void GPUSkinningPlayer::CrossFade(const std::string& clipName, float fadeLength, bool isForceFreshSameAnimation) {
    const GPUSkinningClip* clip = animation_ ? animation_->FindClip(clipName) : nullptr;
    if (!clip) return;
    // There is nothing to fade from, so the clip starts at once.
    if (!playingClip || !isPlaying) {
        Play(clipName, 0);
        return;
    }
    if (clip != playingClip || isForceFreshSameAnimation) {
        lastPlayedClip = playingClip;
        lastPlayedTime = CurrentTime();
        playingClip = clip;
        crossFadeTime = fadeLength;
        crossFadeProgress = 0;
        Restart(0);
    } else if (MayRestartSameClip()) {
        Restart(0);
    }
}

void GPUSkinningPlayer::Update(float timeDelta) {
    if (!isPlaying || !playingClip) return;
    const float dt = timeDelta * mSpeed;
    // The looping clock keeps growing and is folded in FrameIndex; the other stops at the clip's
    // length, which holds the last frame.
    if (playingClip->wrapMode == GPUSkinningWrapMode::Loop) mResTime += dt;
    else time = std::min(time + dt, playingClip->length);
    if (crossFadeTime > 0) {
        lastPlayedTime += dt;
        // The fade runs on scaled time: at mSpeed 2 a fade of 0.4 lasts 0.2 seconds.
        crossFadeProgress += dt;
        if (crossFadeProgress >= crossFadeTime) {
            crossFadeTime = -1;
            lastPlayedClip = nullptr;
        }
    }
}
