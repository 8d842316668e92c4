/*
 * Runs one sound effect from Init to its end. PlayAudio prepares the source and requests the clip,
 * the load callback starts it, and Update notices when the source has stopped. The sound then
 * either plays again or goes through StopAudio, which reports to the manager's ReleaseAudio. The
 * state field ties these steps together, and Init resets it for each reuse.
 */
#include "world/audio/AudioTask.h"

#include <string>

#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "world/audio/AudioDefine.h"
#include "world/audio/AudioLoopType.h"
#include "world/audio/AudioManager.h"
#include "world/audio/AudioSourceType.h"

namespace Core::Audio {

using platform::engine::AudioRolloffMode;
using platform::engine::AudioSource;
using platform::engine::Transform;

void AudioTask::Init(uint32_t taskId, const SoundConfigDataSeria& config, Transform* parentTransform) {
    Clear();
    TaskId = taskId;
    SoundConfig = config;
    parent = parentTransform;
    // Routing comes after Clear, which resets the mixer group.
    if (AudioManager* manager = AudioManager::Existing()) manager->SetMixGroup(config.soundType, Source());
}

void AudioTask::Clear() {
    TaskId = 0;
    state = AudioState::None;
    // A pooled task may still await the clip of its former sound, which must not start under the
    // new row.
    ForgetPendingLoads();
    if (AudioSource* source = Source()) {
        source->Stop();
        source->SetClip(nullptr, 0);
        source->outputAudioMixerGroup.reset();
    }
}

void AudioTask::PlayAudio() { DoPlayAudio(true); }

void AudioTask::PlayAudioAgain() {
    if (AudioSource* source = Source()) source->Stop();
    DoPlayAudio(true);
}

void AudioTask::StopAudio(bool isNeedDespawn) {
    if (state == AudioState::Over) return;
    // Over is set before the manager is told, so a nested or later StopAudio, such as the one from
    // OnDestroy, returns at the guard and the sound is released once.
    state = AudioState::Over;
    ForgetPendingLoads();
    if (AudioSource* source = audioSource.Get()) source->Stop();
    if (AudioManager* manager = AudioManager::Existing()) manager->ReleaseAudio(this, isNeedDespawn);
}

void AudioTask::PauseAudio() {
    // Leaving Playing makes Update skip the task; otherwise a paused source could be taken for a
    // finished one.
    state = AudioState::Pause;
    AbsAudioTask::PauseAudio();
}

void AudioTask::UnPauseAudio() {
    state = AudioState::Playing;
    AbsAudioTask::UnPauseAudio();
}

void AudioTask::DoPlayAudio(bool immediately) {
    if (!SoundConfig) return;
    if (immediately) state = AudioState::Playing;
    AudioSource* source = Source();
    if (!source) return;
    switch (static_cast<AudioSourceType>(audioSourceType())) {
        case AudioSourceType::World:
            source->spatialBlend = 1;
            source->dopplerLevel = 0;
            source->rolloffMode = AudioRolloffMode::Linear;
            source->minDistance = AudioDefine::minDistance_3d;
            source->maxDistance = AudioDefine::maxDistance_3d;
            // A 3D sound is attached to its parent at the local origin and so moves with it.
            // Without a parent it keeps its present place.
            if (Transform* at = parent.Get()) {
                transform().SetParent(at, false);
                transform().SetLocalPosition({0, 0, 0});
            }
            break;
        case AudioSourceType::Normal: source->spatialBlend = 0; break;
        default: break;
    }
    AudioManager* manager = AudioManager::Existing();
    // The mute is read at each start, so a task taken from the pool does not keep an outdated
    // value.
    source->mute = manager && manager->CheckIsMute(audioType());
    // A pending load leaves the source without a clip, so no end is seen meanwhile.
    source->SetClip(nullptr, 0);
    LoadClip([this](std::shared_ptr<platform::bundles::AudioClip> clip) { DoPlayAudioCallBack(clip); });
}

void AudioTask::DoPlayAudioCallBack(const std::shared_ptr<platform::bundles::AudioClip>& clip) {
    if (!clip) {
        platform::engine::EngineLog::Error("AudioTask play sound error, audio asset is null, soundConfigId: " +
                                           std::to_string(SoundConfigId()));
        // Nothing will play: end the sound so its row is free for the next start.
        StopAudio(true);
        return;
    }
    AudioSource* source = Source();
    if (!source) return;
    source->SetClip(clip, clip->length);
    source->Play();
}

void AudioTask::Update() {
    if (state != AudioState::Playing) return;
    AudioSource* source = audioSource.Get();
    // Having no clip means the load is still pending, not that the sound has ended.
    if (!source || !source->clip() || source->isPlaying()) return;
    PlayAudioOver();
}

void AudioTask::PlayAudioOver() {
    // Every loop type except Once starts again under the same TaskId, going through the mute check
    // and the clip request once more.
    if (static_cast<AudioLoopType>(audioLoopType()) != AudioLoopType::Once) PlayAudio();
    else StopAudio(true);
}

// The object is going away, so it leaves the manager's bookkeeping but must not return to the
// pool.
void AudioTask::OnDestroy() { StopAudio(false); }

}  // namespace Core::Audio
