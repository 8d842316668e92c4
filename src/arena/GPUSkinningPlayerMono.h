#pragma once
#include <memory>

#include "arena/GPUSkinningAnimation.h"
#include "arena/GPUSkinningPlayer.h"
#include "platform/engine/Component.h"

// Plays a baked animation on its object: sets its player up on its first frame (then plays
// the default clip) and ticks it every frame with scaled, or with m_isUnscaleTime unscaled,
// frame time.
class GPUSkinningPlayerMono : public platform::engine::Component {
public:
    std::shared_ptr<GPUSkinningAnimation> anim;
    int defaultPlayingClipIndex = 0;
    bool m_isUnscaleTime = false;
    std::unique_ptr<GPUSkinningPlayer> player;

    GPUSkinningPlayer* Player() const { return player.get(); }
    bool IsUnscaleTime() const { return m_isUnscaleTime; }
    void SetIsUnscaleTime(bool value) { m_isUnscaleTime = value; }

    // Makes the player when an animation is set and none exists yet, and plays the default clip.
    void Init();
    // Stores the clip as the default and plays it from its start, for an index inside the clips.
    void PlayAni(int index);

    void Start() override { Init(); }
    void Update() override;
};
