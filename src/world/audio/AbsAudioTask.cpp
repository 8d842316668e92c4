/*
 * Supplies what sound and music tasks share: finding the audio source, loading the row's clip, and
 * mute and pause.
 */
#include "world/audio/AbsAudioTask.h"

#include "assets/AssetManager.h"
#include "assets/patch/PatchManager.h"
#include "platform/engine/scene/SceneObject.h"

namespace Core::Audio {

using platform::engine::AudioSource;

AudioSource* AbsAudioTask::Source() {
    // The cached reference is tried first; a source is looked up or added only when it is empty,
    // and not on an object being destroyed.
    if (AudioSource* s = audioSource.Get()) return s;
    if (!sceneObject() || sceneObject()->IsDestroying()) return nullptr;
    AudioSource* s = sceneObject()->GetComponent<AudioSource>();
    if (!s) s = sceneObject()->AddComponent<AudioSource>();
    audioSource = s;
    return s;
}

void AbsAudioTask::LoadClip(ClipDone done) {
    using KDV::Asset::AssetManager;
    const uint64_t generation = ++loadGeneration_;
    const std::string assetName = GetPlayAudioAssetName();
    if (KDV::Asset::PatchManager::Instance().IsPatchAlready(KDV::Asset::AssetType::Audio)) {
        // On this path done runs before LoadClip returns, so callers must be ready for it.
        done(AssetManager::Audio().GetSync(assetName));
        return;
    }
    platform::engine::Ref<AbsAudioTask> self(this);
    AssetManager::Audio().Get(assetName, [self, generation, done](std::shared_ptr<platform::bundles::AudioClip> clip) {
        // The callback holds a reference, not a raw pointer, since the task may be gone by then.
        AbsAudioTask* task = self.Get();
        if (!task || task->IsDestroying() || task->loadGeneration_ != generation) return;
        done(std::move(clip));
    });
}

void AbsAudioTask::MuteAudio(bool mute) {
    // Uses the cached source only, so muting never adds one.
    if (AudioSource* s = audioSource.Get()) s->mute = mute;
}

void AbsAudioTask::PauseAudio() {
    if (AudioSource* s = Source()) s->Pause();
}

void AbsAudioTask::UnPauseAudio() {
    if (AudioSource* s = Source()) s->UnPause();
}

}  // namespace Core::Audio
