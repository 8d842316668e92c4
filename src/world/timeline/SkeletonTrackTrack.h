#pragma once
#include "platform/engine/animation/TimelineTrack.h"

// Timeline track whose clips play animations of the bound 2D skeleton.
class SkeletonTrackTrack : public platform::engine::TrackAsset {
public:
    platform::engine::Playable CreateTrackMixer(platform::engine::PlayableGraph& graph,
                                                platform::engine::SceneObject* owner, int inputCount) override;
};
