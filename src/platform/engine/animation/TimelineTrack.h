#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/Playable.h"

namespace platform::engine {

class SceneObject;
class TrackAsset;

// What a clip asset supports beyond plain playing.
enum class ClipCaps { None = 0, Looping = 1, Extrapolation = 2, ClipIn = 4, SpeedMultiplier = 8, Blending = 16 };

// The asset of one timeline clip: it makes the clip's playable.
class PlayableAsset {
public:
    virtual ~PlayableAsset() = default;
    virtual Playable CreatePlayable(PlayableGraph& graph, SceneObject* owner) = 0;
    virtual ClipCaps clipCaps() const { return ClipCaps::None; }
};

struct TimelineClip {
    double start = 0;
    double duration = 0;
    std::shared_ptr<PlayableAsset> asset;
    double end() const { return start + duration; }
};

// One output of a timeline: the stream named like its track, bound per director.
struct PlayableBinding {
    std::string streamName;
    const TrackAsset* sourceObject = nullptr;
};

// A timeline track: its clips and the mixer that blends their playables.
class TrackAsset {
public:
    virtual ~TrackAsset() = default;
    std::string name;
    std::vector<TimelineClip> clips;

    // The default mixer does nothing itself.
    virtual Playable CreateTrackMixer(PlayableGraph& graph, SceneObject* owner, int inputCount) {
        (void)owner;
        return graph.Create(std::make_shared<PlayableBehaviour>(), inputCount);
    }
};

}  // namespace platform::engine
