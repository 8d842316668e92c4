/*
 * Keeps the two mute flags in step with the saved preferences. Each path updates the flags before
 * dispatching OnAudioMuteChanged, so a listener that asks the manager during the event reads the
 * new state.
 */
#include "world/AudioManager.h"

#include "core/CSEventManager.h"
#include "core/LocalSaveManager.h"

void AudioManager::Startup() {
    auto& saved = LocalSaveManager::Instance();
    isSoundMute_ = saved.common_Sound.GetValue();
    isMusicMute_ = saved.common_Music.GetValue();
    CSEventManager::Dispatch(CSEventType::OnAudioMuteChanged);
}

void AudioManager::SetIsSoundMute(bool mute) {
    isSoundMute_ = mute;
    LocalSaveManager::Instance().common_Sound.SetValue(mute);
    CSEventManager::Dispatch(CSEventType::OnAudioMuteChanged);
}

void AudioManager::SetIsMusicMute(bool mute) {
    isMusicMute_ = mute;
    LocalSaveManager::Instance().common_Music.SetValue(mute);
    CSEventManager::Dispatch(CSEventType::OnAudioMuteChanged);
}
