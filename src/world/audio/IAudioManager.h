/*
 * The calls through which other code plays and controls audio without depending on AudioManager
 * itself. Single sounds are addressed by id, whole kinds by AudioType, and music as one channel
 * without an id.
 */
#pragma once
#include <cstdint>

#include "world/audio/AudioType.h"

namespace platform::engine {
class Transform;
}

namespace Core::Audio {

class AudioTask;

class IAudioManager {
public:
    virtual ~IAudioManager() = default;
    virtual uint32_t PlayAudio(int soundConfigId, platform::engine::Transform* parent, uint32_t audioId) = 0;
    virtual bool IsExistSoundActive(int soundConfigId) = 0;
    virtual AudioTask* GetAudio(uint32_t audioId) = 0;
    virtual void StopAudio(uint32_t audioId) = 0;
    // AudioType is a scoped enum and does not convert to an id, so the argument's type selects the
    // overload.
    virtual void StopAudio(AudioType type) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void UnPauseMusic() = 0;
    virtual void PauseAudio(uint32_t audioId) = 0;
    virtual void UnPauseAudio(uint32_t audioId) = 0;
    virtual bool CheckIsMute(int type) = 0;
    virtual void SetMusicAudioMute(bool mute) = 0;
    virtual void SetSoundAudioMute(bool mute) = 0;
};

}  // namespace Core::Audio
