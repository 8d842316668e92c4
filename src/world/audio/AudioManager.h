#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/tables/SoundConfigDataSeria.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "world/audio/AudioCounter.h"
#include "world/audio/AudioTask.h"
#include "world/audio/AudioType.h"
#include "world/audio/IAudioManager.h"
#include "world/audio/MusicTask.h"

// The one service that plays sound effects (pooled tasks, at most 20 live, per-row limits, one
// start per row and frame) and background music (fixed tracks taking turns). It keeps the mute
// and music-pause flags, routes sources to the mixer groups and sets the sound pitch.
// Main thread only.
class AudioManager : public MonoSingleton<AudioManager>, public Core::Audio::IAudioManager {
public:
    using AudioTask = Core::Audio::AudioTask;
    using MusicTask = Core::Audio::MusicTask;
    using Transform = platform::engine::Transform;

    // Set on the scene object.
    platform::engine::Ref<platform::engine::SceneObject> audioSourceCell;  // task template; may be empty
    platform::engine::Ref<platform::engine::SceneObject> audioSourceRoot;  // parent of idle tasks
    std::shared_ptr<platform::engine::AudioMixer> musicMixer;
    std::shared_ptr<platform::engine::AudioMixerGroup> musicMixerGroup;
    std::shared_ptr<platform::engine::AudioMixerGroup> soundMixerGroup;
    std::shared_ptr<platform::engine::AudioMixerGroup> voiceMixerGroup;
    platform::engine::Ref<platform::engine::AudioListener> listener;
    std::vector<platform::engine::Ref<MusicTask>> musicTracks;

    uint32_t NewTaskId = 0;
    int currentMusicTrack = 0;

    std::vector<platform::engine::Ref<AudioTask>> mExecuteList;
    std::unordered_map<uint32_t, platform::engine::Ref<AudioTask>> mAudioMap;
    std::unordered_map<int, AudioCounter> mSoundActiveCount;
    std::deque<platform::engine::Ref<AudioTask>> mLeisureQueue;
    std::vector<AudioTask*> tasksTemp;

    AudioManager();

    // The registered instance, never made on demand (tasks and tracks ask it while the
    // application quits).
    static AudioManager* Existing() { return mInstance.Get(); }

    // Own creation step: the base registration does not run.
    void Awake() override {}
    // Reads common_Sound and common_Music into the mute flags and tells the listeners.
    void Startup() override;
    void Dispose() override;

    uint32_t PlayAudio(int soundConfigId, Transform* parent, uint32_t audioId) override;
    bool IsExistSoundActive(int soundConfigId) override;
    int GetActiveSoundCount(int soundConfigId);
    AudioTask* GetAudio(uint32_t audioId) override;
    void StopAudio(uint32_t audioId) override;
    void StopAudio(AudioType type) override;
    void ReleaseAudio(AudioTask* task, bool isNeedDespawn);
    void StopMusic() override;
    void ReplayMusic();
    void PauseMusic() override;
    void UnPauseMusic() override;
    void PauseAudio(uint32_t audioId) override;
    void UnPauseAudio(uint32_t audioId) override;
    bool CheckIsMute(int type) override;
    void SetMusicAudioMute(bool mute) override;
    void SetSoundAudioMute(bool mute) override;
    void SetMixGroup(int type, platform::engine::AudioSource* source);
    void SetGlobalListenerEnable(bool enable);
    void SetSoundPitch(float value);

    const std::shared_ptr<platform::engine::AudioMixerGroup>& MusicMixerGroup() const { return musicMixerGroup; }
    const std::shared_ptr<platform::engine::AudioMixerGroup>& SoundMixerGroup() const { return soundMixerGroup; }
    const std::shared_ptr<platform::engine::AudioMixerGroup>& VoiceMixerGroup() const { return voiceMixerGroup; }
    bool IsMusicMute() const { return isMusicMute_; }
    bool IsSoundMute() const { return isSoundMute_; }
    bool IsMusicPause() const { return isMusicPause_; }

    // A type is a sound type when 1 << (type mod 32) lies in Sound: types 2 to 6.
    static bool IsSoundType(int type);
    // The row of that id in the first sound table, else the second; none when neither has it.
    static const SoundConfigDataSeria* FindSoundConfig(int soundConfigId);

private:
    uint32_t PlaySound(const SoundConfigDataSeria& row, Transform* parent, uint32_t audioId);
    uint32_t PlayMusic(const SoundConfigDataSeria& row);
    bool GetAudioIsInCd(int soundConfigId) const;
    AudioTask* SpawnTask();
    AudioTask* CreateAudioTask();
    bool DespawnTask(AudioTask* task);
    void AddAudio(AudioTask* task);
    AudioTask* LiveTask(uint32_t audioId) const;
    MusicTask* CurrentTrack() const;
    void TransitionMixerSnapshot(const std::string& snapshotName, float time);
    Transform& IdleRoot();

    bool isMusicMute_ = false;
    bool isSoundMute_ = false;
    bool isMusicPause_ = false;
};
