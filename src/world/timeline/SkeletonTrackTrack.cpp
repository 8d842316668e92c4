/*
 * Creates the track's mixer with inputCount inputs, the slots that its ProcessFrame walks.
 */
#include "world/timeline/SkeletonTrackTrack.h"

#include "world/timeline/SkeletonTrackMixerBehaviour.h"

platform::engine::Playable SkeletonTrackTrack::CreateTrackMixer(platform::engine::PlayableGraph& graph,
                                                                platform::engine::SceneObject*, int inputCount) {
    return platform::engine::ScriptPlayable<SkeletonTrackMixerBehaviour>::Create(graph, inputCount);
}
