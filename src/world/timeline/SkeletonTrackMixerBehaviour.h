#pragma once
#include "platform/engine/animation/Playable.h"

// The mixer of a skeleton track: it reads its inputs and leaves the playing to the clips.
class SkeletonTrackMixerBehaviour : public platform::engine::PlayableBehaviour {
public:
    void ProcessFrame(platform::engine::Playable& playable, const platform::engine::FrameData& info,
                      platform::engine::Object* playerData) override;
};
