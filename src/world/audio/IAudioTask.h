/*
 * The playback controls of an audio task, as an abstract interface that can be destroyed through a
 * base pointer.
 */
#pragma once

namespace Core::Audio {

class IAudioTask {
public:
    virtual ~IAudioTask() = default;
    virtual void PlayAudio() = 0;
    virtual void StopAudio() = 0;
    virtual void MuteAudio(bool mute) = 0;
    virtual void PauseAudio() = 0;
    virtual void UnPauseAudio() = 0;
};

}  // namespace Core::Audio
