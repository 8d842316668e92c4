#pragma once
#include <memory>

#include "platform/engine/audio/AudioRolloffMode.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/AssetObject.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

class AudioMixerGroup;

// Plays one clip. No sound is made: playback time advances on the unscaled frame clock (times
// the pitch) at the end of each frame, so a clip that reaches its end stops playing there and
// the next frame sees it stopped. A source stops when it is disabled or its object deactivated.
// isPlaying is false while paused, as callers of the engine expect.
class AudioSource : public Component {
public:
    // The clip and its length in seconds; none clears it. Changing the clip stops playback.
    void SetClip(std::shared_ptr<AssetObject> clip, double lengthSeconds);
    const std::shared_ptr<AssetObject>& clip() const { return clip_; }
    double clipLength() const { return length_; }

    bool mute = false;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    float spatialBlend = 0;
    float dopplerLevel = 1;
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    // The 3D settings are set by whoever plays the source: copies carry them, templates do not.
    template <class D>
    static void DescribeFields(D& d) {
        using enum FieldUse;
        d.Field("mute", &AudioSource::mute, Authored);
        d.Field("loop", &AudioSource::loop, Authored);
        d.Field("volume", &AudioSource::volume, Authored);
        d.Field("pitch", &AudioSource::pitch, Authored);
        d.Field("spatialBlend", &AudioSource::spatialBlend, Template | Copy);
        d.Field("dopplerLevel", &AudioSource::dopplerLevel, Copy);
        d.Field("minDistance", &AudioSource::minDistance, Copy);
        d.Field("maxDistance", &AudioSource::maxDistance, Copy);
        d.Field("rolloffMode", &AudioSource::rolloffMode, Copy);
        d.Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup, Copy | Script | ReadOnly);
    }

    // From the start of the clip; without a clip nothing plays.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    double time() const { return time_; }
    // Times Play started the clip, for callers that check restarts.
    int playCount() const { return playCount_; }

    void LateUpdate() override;
    void OnDisable() override { Stop(); }

private:
    std::shared_ptr<AssetObject> clip_;
    double length_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    int playCount_ = 0;
};

}  // namespace platform::engine
