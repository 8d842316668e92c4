#pragma once
#include "core/MonoSingleton.h"

// The game's sound service. Start-up applies the stored mute settings; the scripts switch them.
class AudioManager : public MonoSingleton<AudioManager> {
public:
    // Reads common_Sound and common_Music into the mute flags and tells the listeners.
    void Startup() override;

    bool IsSoundMute() const { return isSoundMute_; }
    bool IsMusicMute() const { return isMusicMute_; }
    // Stored back into the same preference; the listeners are told.
    void SetIsSoundMute(bool mute);
    void SetIsMusicMute(bool mute);

private:
    bool isSoundMute_ = false;
    bool isMusicMute_ = false;
};
