/*
 * Drives a timeline's play head and the graph built from its asset. Play makes the graph ready,
 * Update advances the time and evaluates the graph at it, and Stop rewinds and then tells the
 * handlers.
 */
#include "platform/engine/animation/PlayableDirector.h"

#include "platform/engine/EngineState.h"
#include "platform/engine/animation/TimelineGraph.h"

namespace platform::engine {

std::vector<PlayableBinding> TimelineAsset::outputs() const {
    std::vector<PlayableBinding> found;
    // Null tracks are skipped, so an output's index can differ from its track's index.
    for (const auto& track : tracks)
        if (track) found.push_back({track->name, track.get()});
    return found;
}

PlayableDirector::PlayableDirector() = default;
PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::Play() {
    state_ = PlayState::Playing;
    EnsureGraph();
}

void PlayableDirector::EnsureGraph() {
    // The graph is kept while the asset is the same object, so resuming after Pause does not
    // rebuild it; another asset stops and replaces it.
    if (graph_ && graphAsset_ == playableAsset.get()) return;
    if (graph_) graph_->Stop();
    graph_.reset();
    graphAsset_ = playableAsset.get();
    if (playableAsset && !playableAsset->tracks.empty()) graph_ = TimelineGraph::Build(*this);
}

void PlayableDirector::SetGenericBinding(const TrackAsset* track, Object* value) {
    for (auto& binding : bindings_)
        if (binding.first == track) {
            binding.second = Ref<Object>(value);
            return;
        }
    bindings_.emplace_back(track, Ref<Object>(value));
}

Object* PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
    for (const auto& binding : bindings_)
        if (binding.first == track) return binding.second.Get();
    return nullptr;
}
void PlayableDirector::Pause() { state_ = PlayState::Paused; }

void PlayableDirector::Stop() {
    state_ = PlayState::Paused;
    time_ = 0;
    if (graph_) graph_->Stop();
    // State, time and graph are settled before this, so a handler sees a paused director at time 0
    // and may call Play.
    const auto handlers = stopped;  // a handler may add another
    for (const auto& h : handlers)
        if (h) h(this);
}

void PlayableDirector::Update() {
    if (state_ != PlayState::Playing) return;
    const double step = Time::deltaTime();
    time_ += step;
    if (graph_) graph_->Evaluate(time_, step);
}

}  // namespace platform::engine
