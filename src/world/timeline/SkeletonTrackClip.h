#pragma once
#include "platform/engine/animation/TimelineTrack.h"
#include "world/timeline/SkeletonTrackBehaviour.h"

// A clip of a skeleton track; each playable it makes copies the template's animation names.
class SkeletonTrackClip : public platform::engine::PlayableAsset {
public:
    SkeletonTrackBehaviour template_;

    platform::engine::Playable CreatePlayable(platform::engine::PlayableGraph& graph,
                                              platform::engine::SceneObject* owner) override;
    platform::engine::ClipCaps clipCaps() const override { return platform::engine::ClipCaps::None; }
};
