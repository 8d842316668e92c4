/*
 * Turns a director's timeline into mixers with clip playables wired to their inputs, then drives
 * them from the play head. Evaluate compares each clip's range with its stored playing flag, so
 * play and pause callbacks fire on changes only. Stop uses the same flags to pause whatever still
 * runs. The graph keeps raw track pointers, so the timeline's tracks must outlive it.
 */
#include "platform/engine/animation/TimelineGraph.h"

#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/animation/TimelineTrack.h"

namespace platform::engine {

std::unique_ptr<TimelineGraph> TimelineGraph::Build(PlayableDirector& director) {
    std::unique_ptr<TimelineGraph> built(new TimelineGraph(director));
    if (!director.playableAsset) return built;
    SceneObject* owner = director.sceneObject();
    for (const auto& track : director.playableAsset->tracks) {
        if (!track) continue;
        TrackPlayables entry;
        entry.track = track.get();
        const int count = static_cast<int>(track->clips.size());
        entry.mixer = track->CreateTrackMixer(built->graph_, owner, count);
        // Clip, mixer input and playing flag share one index, so a track's clips must not be
        // removed or reordered after this.
        for (int i = 0; i < count; ++i) {
            const auto& asset = track->clips[static_cast<size_t>(i)].asset;
            // A clip without an asset still takes its slot with an empty playable. Weights start
            // at 0 until Evaluate sets them.
            entry.mixer.ConnectInput(i, asset ? asset->CreatePlayable(built->graph_, owner) : Playable{}, 0.0f);
        }
        entry.playing.assign(static_cast<size_t>(count), false);
        built->tracks_.push_back(std::move(entry));
    }
    return built;
}

void TimelineGraph::Evaluate(double time, double deltaTime) {
    for (auto& entry : tracks_) {
        for (size_t i = 0; i < entry.playing.size(); ++i) {
            const TimelineClip& clip = entry.track->clips[i];
            // The end is exclusive: a clip with start 2 and duration 3 plays at 2 but not at 5, so
            // clips laid end to end do not overlap.
            const bool inside = time >= clip.start && time < clip.end();
            const int index = static_cast<int>(i);
            entry.mixer.SetInputWeight(index, inside ? 1.0f : 0.0f);
            Playable input = entry.mixer.GetInput(index);
            PlayableBehaviour* behaviour = input.GetBehaviour();
            if (inside == entry.playing[i] || !behaviour) {
                entry.playing[i] = inside;
                continue;
            }
            entry.playing[i] = inside;
            const FrameData frame{deltaTime, inside ? 1.0f : 0.0f};
            if (inside) behaviour->OnBehaviourPlay(input, frame);
            else behaviour->OnBehaviourPause(input, frame);
        }
        // Runs after the input loop, so the mixer sees this frame's weights and play states.
        if (PlayableBehaviour* mixer = entry.mixer.GetBehaviour())
            mixer->ProcessFrame(entry.mixer, FrameData{deltaTime, 1.0f}, director_.GetGenericBinding(entry.track));
    }
}

void TimelineGraph::Stop() {
    for (auto& entry : tracks_)
        for (size_t i = 0; i < entry.playing.size(); ++i) {
            if (!entry.playing[i]) continue;
            // With the flag cleared, a second Stop sends no further pause, and a later Evaluate
            // inside the clip plays it again.
            entry.playing[i] = false;
            Playable input = entry.mixer.GetInput(static_cast<int>(i));
            if (PlayableBehaviour* behaviour = input.GetBehaviour())
                behaviour->OnBehaviourPause(input, FrameData{0, 0});
        }
}

}  // namespace platform::engine
