#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

// Plays a video file: Prepare opens it (the next frame reports prepared, or an error when the
// file cannot be read), Play starts it (started is raised on the first frame it runs), and the
// end of the clip raises loopPointReached, after which it loops or stops. Decoding is not
// done: `length` is the clip's length in seconds. Runs on unscaled time.
class VideoPlayer : public Component {
public:
    using EventHandler = std::function<void(VideoPlayer*)>;
    using ErrorEventHandler = std::function<void(VideoPlayer*, const std::string&)>;

    std::string url;
    float length = 0;
    bool isLooping = false;
    // Handlers added with +=, as the events of the engine; never removed by the player.
    std::vector<EventHandler> prepareCompleted;
    std::vector<EventHandler> started;
    std::vector<EventHandler> loopPointReached;
    std::vector<ErrorEventHandler> errorReceived;

    // The handlers belong to whoever added them.
    template <class D>
    static void DescribeFields(D& d) {
        d.Field("url", &VideoPlayer::url, FieldUse::Template | FieldUse::Copy);
        d.Field("length", &VideoPlayer::length, FieldUse::Template | FieldUse::Copy);
        d.Field("isLooping", &VideoPlayer::isLooping, FieldUse::Template | FieldUse::Copy);
    }

    void Prepare();
    void Play();
    void Stop();
    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }

    void Update() override;

private:
    void FinishPrepare();
    static void Raise(const std::vector<EventHandler>& handlers, VideoPlayer* self);

    bool preparing_ = false;
    bool prepared_ = false;
    bool playWhenPrepared_ = false;
    bool playing_ = false;
    bool startPending_ = false;
    double time_ = 0;
};

}  // namespace platform::engine
