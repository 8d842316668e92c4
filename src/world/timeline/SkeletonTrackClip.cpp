/*
 * Passes template_ to the graph as the starting state of each new behaviour.
 */
#include "world/timeline/SkeletonTrackClip.h"

platform::engine::Playable SkeletonTrackClip::CreatePlayable(platform::engine::PlayableGraph& graph,
                                                             platform::engine::SceneObject*) {
    return platform::engine::ScriptPlayable<SkeletonTrackBehaviour>::Create(graph, template_);
}
