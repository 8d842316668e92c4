/*
 * Plays one background music track: Init stores the row, PlayAudio requests the clip and the
 * callback starts it. A track can stop at once or after a delay held in mTimer. The isBreak flag
 * tells a late load callback that the track was cleared meanwhile.
 */
#include "world/audio/MusicTask.h"

#include <string>

#include "core/timers/Timer.h"
#include "platform/engine/EngineLog.h"
#include "world/audio/AudioLoopType.h"
#include "world/audio/AudioManager.h"

namespace Core::Audio {

using platform::engine::AudioSource;

void MusicTask::Init(const SoundConfigDataSeria& config) {
    // Also cancels a delayed stop left from the previous music, which would otherwise cut off the
    // new one.
    Clear();
    SoundConfig = config;
}

void MusicTask::Clear() {
    UnRegisterTimer();
    if (AudioSource* source = Source()) source->SetClip(nullptr, 0);
    isBreak = true;
}

void MusicTask::PlayAudio() {
    if (!SoundConfig) return;
    AudioSource* source = Source();
    if (!source) return;
    AudioManager* manager = AudioManager::Existing();
    source->mute = manager && manager->CheckIsMute(audioType());
    // Lowered before the request, so that even a callback run inside LoadClip finds it false.
    isBreak = false;
    LoadClip([this](std::shared_ptr<platform::bundles::AudioClip> clip) { DoPlayAudioCallBack(clip); });
    // The source repeats the clip by itself here, unlike sound tasks, which Update starts again.
    source->loop = static_cast<AudioLoopType>(audioLoopType()) != AudioLoopType::Once;
}

void MusicTask::DoPlayAudioCallBack(const std::shared_ptr<platform::bundles::AudioClip>& clip) {
    // The track was cleared while loading: drop the clip and use up the flag.
    if (isBreak) {
        isBreak = false;
        return;
    }
    AudioSource* source = Source();
    if (!source) return;
    if (!clip) {
        platform::engine::EngineLog::Error("AudioTask play music error, audio asset is null, soundConfigId: " +
                                           std::to_string(SoundConfigId()));
        source->Stop();
        return;
    }
    source->SetClip(clip, clip->length);
    source->Play();
    AudioManager* manager = AudioManager::Existing();
    // Music may have been paused during the load; starting and then pausing lets a later UnPause
    // resume it.
    if (manager && manager->IsMusicPause()) source->Pause();
}

void MusicTask::StopAudio() {
    if (AudioSource* source = audioSource.Get()) source->Stop();
    Clear();
}

void MusicTask::StopDelay(float delayTime) {
    // The last call wins: StopDelay(2) followed by StopDelay(5) leaves only the second timer.
    UnRegisterTimer();
    Timer* timer = Timer::Instance();
    if (!timer) return;
    mTimer = timer->Register(TimerCallBack::Bind(this, &MusicTask::OnStopDelay), delayTime);
}

void MusicTask::OnStopDelay(const std::vector<EventArg>&) {
    // The timer has fired, so it is forgotten first; Clear inside StopAudio then has nothing to
    // unregister.
    mTimer.reset();
    StopAudio();
}

void MusicTask::UnRegisterTimer() {
    if (!mTimer) return;
    if (Timer* timer = Timer::Instance()) timer->UnRegister(mTimer);
    mTimer.reset();
}

void MusicTask::OnDestroy() {
    // The timer service may be gone already (scene teardown): mark the pending stop dead
    // instead of asking the service, which would make a new one.
    if (mTimer) mTimer->isDestroyed = true;
    mTimer.reset();
}

}  // namespace Core::Audio
