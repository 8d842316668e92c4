/*
 * Visits every input's weight and behaviour when the bound object is a skeleton animation, but
 * applies neither, so input weights do not blend the animations.
 */
#include "world/timeline/SkeletonTrackMixerBehaviour.h"

#include "platform/engine/animation/SkeletonAnimation.h"
#include "world/timeline/SkeletonTrackBehaviour.h"

void SkeletonTrackMixerBehaviour::ProcessFrame(platform::engine::Playable& playable, const platform::engine::FrameData&,
                                               platform::engine::Object* playerData) {
    if (!dynamic_cast<platform::engine::SkeletonAnimation*>(playerData)) return;
    for (int i = 0; i < playable.GetInputCount(); ++i) {
        [[maybe_unused]] const float weight = playable.GetInputWeight(i);
        [[maybe_unused]] auto* clip = playable.GetInput(i).GetBehaviour<SkeletonTrackBehaviour>();
    }
}
