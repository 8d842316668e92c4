/*
 * Creates the track's mixer as a script playable running SkeletonTrackMixerBehaviour, with one
 * input for each of inputCount.
 */
#include "world/SkeletonTrackTrack.h"

#include "world/SkeletonTrackMixerBehaviour.h"

platform::engine::Playable SkeletonTrackTrack::CreateTrackMixer(platform::engine::PlayableGraph& graph,
                                                                platform::engine::SceneObject*, int inputCount) {
    return platform::engine::ScriptPlayable<SkeletonTrackMixerBehaviour>::Create(graph, inputCount);
}
