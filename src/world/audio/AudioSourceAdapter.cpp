/*
 * Keeps one audio source in step with the manager's global flags. Awake finds the source and
 * subscribes to the mute and pause events, and both handlers read the current flags from the
 * manager, since the events carry no values.
 */
#include "world/audio/AudioSourceAdapter.h"

#include "core/events/CSEventManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "world/audio/AudioManager.h"

using platform::engine::AudioSource;

void AudioSourceAdapter::Awake() {
    mAudioSource = sceneObject()->GetComponent<AudioSource>();
    CSEventManager::AddListener(CSEventType::OnAudioMuteChanged,
                                Delegate<>::Bind(this, &AudioSourceAdapter::SetAudioSourceMute));
    CSEventManager::AddListener(CSEventType::OnAudioMusicPauseSetting,
                                Delegate<>::Bind(this, &AudioSourceAdapter::SetAudioSourcePause));
}

// Applies both settings at once, because a change made before the subscription raised no call
// here.
void AudioSourceAdapter::OnEnable() {
    SetAudioSourceMute();
    SetAudioSourcePause();
}

// The delegates must name the same object and methods as in Awake to match; a listener left behind
// would be called on a destroyed adapter.
void AudioSourceAdapter::OnDestroy() {
    CSEventManager::RemoveListener(CSEventType::OnAudioMuteChanged,
                                   Delegate<>::Bind(this, &AudioSourceAdapter::SetAudioSourceMute));
    CSEventManager::RemoveListener(CSEventType::OnAudioMusicPauseSetting,
                                   Delegate<>::Bind(this, &AudioSourceAdapter::SetAudioSourcePause));
}

void AudioSourceAdapter::SetAudioSourceMute() {
    AudioSource* source = mAudioSource.Get();
    AudioManager* manager = source ? AudioManager::Instance() : nullptr;
    if (!manager) return;
    const int type = static_cast<int>(mAudioType);
    source->mute = manager->CheckIsMute(type);
    // Routing is renewed together with the mute, so a changed mAudioType takes effect on the next
    // call.
    manager->SetMixGroup(type, source);
}

void AudioSourceAdapter::SetAudioSourcePause() {
    AudioSource* source = mAudioSource.Get();
    AudioManager* manager = source ? AudioManager::Instance() : nullptr;
    if (!manager) return;
    // The music pause is applied whatever mAudioType is, sound types included.
    if (manager->IsMusicPause()) source->Pause();
    else source->UnPause();
}
