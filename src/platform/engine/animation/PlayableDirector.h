#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/TimelineTrack.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

namespace platform::engine {

// What a timeline marker sends to receivers when the play head passes it.
class INotification {
public:
    virtual ~INotification() = default;
};

class PlayableDirector;
class TimelineGraph;

// A timeline asset as far as the host needs it: the times of the markers on its
// timeline-level marker row, and its tracks with one output each, in track order.
struct TimelineAsset {
    std::vector<double> markerTrackTimes;
    std::vector<std::shared_ptr<TrackAsset>> tracks;
    std::vector<PlayableBinding> outputs() const;
};

// Plays a timeline: a play head that runs on scaled time while playing, can be paused,
// moved and stopped; stopping raises `stopped`. Notifications are delivered by Notify.
class PlayableDirector : public Component {
public:
    enum class PlayState { Paused, Playing };
    std::shared_ptr<TimelineAsset> playableAsset;
    // Handlers added with +=, as the events of the engine.
    std::vector<std::function<void(PlayableDirector*)>> stopped;

    void Play();
    void Pause();
    void Stop();
    double time() const { return time_; }
    void SetTime(double t) { time_ = t; }
    PlayState state() const { return state_; }

    void Update() override;

    // The object a track's output drives in this director's scene.
    void SetGenericBinding(const TrackAsset* track, Object* value);
    Object* GetGenericBinding(const TrackAsset* track) const;
    // The playables of the timeline's tracks, made on the first Play (none without tracks).
    TimelineGraph* playableGraph() const { return graph_.get(); }

    PlayableDirector();
    ~PlayableDirector() override;

private:
    void EnsureGraph();

    std::vector<std::pair<const TrackAsset*, Ref<Object>>> bindings_;
    std::shared_ptr<TimelineGraph> graph_;
    const TimelineAsset* graphAsset_ = nullptr;
    double time_ = 0;
    PlayState state_ = PlayState::Paused;
};

// Receives notifications sent by the markers of a director's timeline.
class INotificationReceiver {
public:
    virtual ~INotificationReceiver() = default;
    virtual void OnNotify(PlayableDirector* origin, const INotification& notification) = 0;
};

}  // namespace platform::engine
