#pragma once
#include <cstdint>
#include <memory>

#include "platform/engine/scene/Transform.h"
#include "world/audio/AbsAudioTask.h"
#include "world/audio/AudioState.h"

namespace Core::Audio {

// One pooled sound effect: 2D or placed 3D, once or looped; tells the manager when it ends.
class AudioTask : public AbsAudioTask {
public:
    platform::engine::Ref<platform::engine::Transform> parent;  // where a 3D sound sits
    AudioState state = AudioState::None;

    void Init(uint32_t taskId, const SoundConfigDataSeria& config, platform::engine::Transform* parent);
    void Clear();
    void PlayAudio() override;
    void PlayAudioAgain();
    // The parameterless form does nothing on a sound task.
    using AbsAudioTask::StopAudio;
    // At most once per start; leaves the manager's bookkeeping and, when asked, goes back to its pool.
    void StopAudio(bool isNeedDespawn);
    void SetState(AudioState value) { state = value; }
    void PauseAudio() override;
    void UnPauseAudio() override;

    // End detection: a sound whose source stopped by itself loops or ends.
    void Update() override;
    void OnDestroy() override;

private:
    void DoPlayAudio(bool immediately);
    void DoPlayAudioCallBack(const std::shared_ptr<platform::bundles::AudioClip>& clip);
    void PlayAudioOver();
};

}  // namespace Core::Audio
