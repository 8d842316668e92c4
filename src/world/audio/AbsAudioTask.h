#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/tables/SoundConfigDataSeria.h"
#include "platform/bundles/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "world/audio/IAudioTask.h"

namespace Core::Audio {

// A component that plays one sound row through its object's audio source.
class AbsAudioTask : public platform::engine::Component, public IAudioTask {
public:
    // Nothing set in templates: a task takes its row, id and source when it plays.
    template <class D>
    static void DescribeFields(D&) {}

    // The row being played. Held by value: the sound tables can be refilled while it plays.
    std::optional<SoundConfigDataSeria> SoundConfig;
    uint32_t TaskId = 0;
    platform::engine::Ref<platform::engine::AudioSource> audioSource;

    int SoundConfigId() const { return SoundConfig ? SoundConfig->id : 0; }
    int audioType() const { return SoundConfig ? SoundConfig->soundType : 0; }
    int audioSourceType() const { return SoundConfig ? SoundConfig->sourceType : 0; }
    int audioLoopType() const { return SoundConfig ? SoundConfig->loopType : 0; }
    const SoundConfigDataSeria* SoundConfigData() const { return SoundConfig ? &*SoundConfig : nullptr; }
    std::string GetPlayAudioAssetName() const { return SoundConfig ? SoundConfig->resourcePath : std::string(); }

    void Awake() override { Source(); }

    void PlayAudio() override {}
    void StopAudio() override {}
    void MuteAudio(bool mute) override;
    void PauseAudio() override;
    void UnPauseAudio() override;

protected:
    // The object's audio source, added when it has none.
    platform::engine::AudioSource* Source();
    using ClipDone = std::function<void(std::shared_ptr<platform::bundles::AudioClip>)>;
    // The row's clip from the audio cache: at once when the audio content is on the device,
    // else when the load completes. A completion that arrives after a newer load was asked
    // for, or after the task was destroyed, is dropped.
    void LoadClip(ClipDone done);
    // Makes loads still pending stale.
    void ForgetPendingLoads() { ++loadGeneration_; }

private:
    uint64_t loadGeneration_ = 0;
};

}  // namespace Core::Audio
