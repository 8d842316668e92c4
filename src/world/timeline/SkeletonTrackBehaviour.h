#pragma once
#include <string>

#include "platform/engine/animation/Playable.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/scene/Ref.h"

// One clip of a skeleton track: when it starts, the skeleton plays `palyAnimation` once and
// then loops `endAnimation`. The names are the keys under which timeline assets store them.
class SkeletonTrackBehaviour : public platform::engine::PlayableBehaviour {
public:
    // The stream name the editor gives a new track of this type; only that output binds.
    static constexpr const char* kTrackStreamName = "Skeleton Track Track";

    std::string palyAnimation;
    std::string endAnimation;
    platform::engine::Ref<platform::engine::PlayableDirector> pd;
    platform::engine::Ref<platform::engine::SkeletonAnimation> SKA;

    void OnPlayableCreate(platform::engine::Playable& playable) override;
    void OnBehaviourPlay(platform::engine::Playable& playable, const platform::engine::FrameData& info) override;
};
