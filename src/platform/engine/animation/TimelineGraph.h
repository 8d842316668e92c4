#pragma once
#include <memory>
#include <vector>

#include "platform/engine/animation/Playable.h"

namespace platform::engine {

class PlayableDirector;
class TrackAsset;

// The evaluated form of a director's timeline: one mixer per track with one input per clip.
// Each evaluation starts the clips the play head entered, pauses those it left and lets every
// mixer process the frame with its track's bound object.
class TimelineGraph {
public:
    static std::unique_ptr<TimelineGraph> Build(PlayableDirector& director);

    void Evaluate(double time, double deltaTime);
    // Pauses every playing clip.
    void Stop();
    PlayableGraph& graph() { return graph_; }

private:
    explicit TimelineGraph(PlayableDirector& director) : graph_(&director), director_(director) {}

    struct TrackPlayables {
        const TrackAsset* track = nullptr;
        Playable mixer;
        std::vector<bool> playing;
    };
    PlayableGraph graph_;
    PlayableDirector& director_;
    std::vector<TrackPlayables> tracks_;
};

}  // namespace platform::engine
