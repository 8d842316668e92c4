#pragma once
#include <memory>
#include <string>

#include "arena/GPUSkinningAnimation.h"

// Chooses the clip of a baked animation, keeps the clip's time and, during a cross-fade, the
// outgoing clip's time and the blend. Looping clips run on mResTime, play-once clips on time
// (held at the clip's end).
class GPUSkinningPlayer {
public:
    explicit GPUSkinningPlayer(std::shared_ptr<const GPUSkinningAnimation> animation);

    void Play(const std::string& clipName, float normalizedTime = 0);
    void CrossFade(const std::string& clipName, float fadeLength, bool isForceFreshSameAnimation = false);
    void Stop() { isPlaying = false; }
    void Update(float timeDelta);

    // The current clip's time in seconds.
    float CurrentTime() const;
    int FrameIndex() const;
    // A play-once clip showing its last frame.
    bool IsTimeAtTheEndOfLoop() const;
    // 0..1 during a cross-fade, 1 when none runs.
    float CrossFadeBlend() const;
    bool IsCrossFading() const { return crossFadeTime > 0; }

    float mSpeed = 1;
    float mResTime = 0;
    float time = 0;
    float crossFadeTime = -1;
    float crossFadeProgress = 0;
    float lastPlayedTime = 0;
    const GPUSkinningClip* lastPlayedClip = nullptr;
    const GPUSkinningClip* playingClip = nullptr;
    bool isPlaying = false;

private:
    void SetNewPlayingClip(const GPUSkinningClip* clip, float normalizedTime);
    void Restart(float normalizedTime);
    bool MayRestartSameClip() const;

    std::shared_ptr<const GPUSkinningAnimation> animation_;
};
