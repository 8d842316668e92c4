#pragma once
#include <memory>
#include <vector>

#include "core/events/EventArg.h"
#include "core/timers/TimerData.h"
#include "world/audio/AbsAudioTask.h"

namespace Core::Audio {

// One background-music track of the manager's alternating tracks.
class MusicTask : public AbsAudioTask {
public:
    bool isBreak = false;               // a pending clip load is to be ignored
    std::shared_ptr<TimerData> mTimer;  // pending delayed stop, or none

    void Init(const SoundConfigDataSeria& config);
    // Cancels a pending delayed stop (without running it), removes the clip, breaks a pending load.
    void Clear();
    void PlayAudio() override;
    void StopAudio() override;
    // Stops the track after `delayTime` seconds of scaled time, replacing an earlier request.
    void StopDelay(float delayTime);

    void OnDestroy() override;

private:
    void DoPlayAudioCallBack(const std::shared_ptr<platform::bundles::AudioClip>& clip);
    void OnStopDelay(const std::vector<EventArg>& args);
    void UnRegisterTimer();
};

}  // namespace Core::Audio
