/*
 * Opens the audio service to the scripts. RegisterAudioManagerBindings hands the task binder and
 * the manager binder to ScriptEnv, and each one receives the environment it has to fill. The
 * manager's entries are thin forwards that hold no state, so every mute flag, limit and pool rule
 * stays in AudioManager. Sounds pass between the two sides as numeric ids, or as AudioTask
 * pointers from GetAudio and into ReleaseAudio.
 */
#include "world/audio/AudioManager_lua.h"

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/scene/Transform.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "world/audio/AudioManager.h"

using Core::Audio::AudioTask;

// The enum mixes two kinds of value. BGM to Voice are row types, while Music and Sound are masks
// over 1 << type: BGM gives 1 << 1 = 2, which is Music, and types 2 to 6 give 4 + 8 + 16 + 32 + 64
// = 124, which is Sound. Function and Music therefore share the number 2, and a script must know
// which kind a call expects; CheckIsMute, SetMixGroup and StopAudioByType are declared with a
// type.
void BindAudioManager(platform::script::ScriptEnv& env) {
    env.BindEnum<AudioType>("AudioType", {{"BGM", AudioType::BGM},
                                          {"Function", AudioType::Function},
                                          {"Around", AudioType::Around},
                                          {"Depend", AudioType::Depend},
                                          {"Event", AudioType::Event},
                                          {"Voice", AudioType::Voice},
                                          {"Max", AudioType::Max},
                                          {"Music", AudioType::Music},
                                          {"Sound", AudioType::Sound}});
    using platform::engine::AudioSource;
    // These calls act on the source alone and leave AudioTask::state as it is. AudioTask::Update
    // relies on that state to tell a pause from an end, so a task's sound should be paused through
    // PauseAudio with its id, or through the task itself.
    platform::script::BindFields(env.BindClass<AudioSource>("AudioSource").Base<platform::engine::Component>())
        .Property("isPlaying", [](AudioSource* s) { return s->isPlaying(); })
        .Property("time", [](AudioSource* s) { return s->time(); })
        .Method("Play", [](AudioSource* s) { s->Play(); })
        .Method("Stop", [](AudioSource* s) { s->Stop(); })
        .Method("Pause", [](AudioSource* s) { s->Pause(); })
        .Method("UnPause", [](AudioSource* s) { s->UnPause(); });
    // The three mixer group properties of the manager return this class; its name tells a script
    // which group it holds.
    env.BindClass<platform::engine::AudioMixerGroup>("AudioMixerGroup")
        .Property("name", [](platform::engine::AudioMixerGroup* g) { return g->name(); });
    // Overloaded C++ methods need a lambda with exact parameter types to choose one form. An
    // audioId left out by the script reaches PlayAudio as 0.
    env.BindClass<AudioManager>("AudioManager")
        .Base<platform::engine::Component>()
        .StaticFunction("Instance", [] { return AudioManager::Instance(); })
        .Method("Startup", [](AudioManager* m) { m->Startup(); })
        .Method(
            "PlayAudio",
            [](AudioManager* m, int soundConfigId, platform::engine::Transform* parent,
               std::optional<uint32_t> audioId) { return m->PlayAudio(soundConfigId, parent, audioId.value_or(0)); })
        // A task id and an AudioType are both numbers to the scripts: StopAudio takes the id,
        // StopAudioByType the type.
        .Method("StopAudio", [](AudioManager* m, uint32_t audioId) { m->StopAudio(audioId); })
        .Method("StopAudioByType", [](AudioManager* m, AudioType type) { m->StopAudio(type); })
        .Method("ReleaseAudio",
                [](AudioManager* m, AudioTask* task, bool isNeedDespawn) { m->ReleaseAudio(task, isNeedDespawn); })
        .Method("StopMusic", [](AudioManager* m) { m->StopMusic(); })
        .Method("ReplayMusic", [](AudioManager* m) { m->ReplayMusic(); })
        .Method("IsExistSoundActive", [](AudioManager* m, int id) { return m->IsExistSoundActive(id); })
        .Method("GetActiveSoundCount", [](AudioManager* m, int id) { return m->GetActiveSoundCount(id); })
        .Method("GetAudio", [](AudioManager* m, uint32_t audioId) { return m->GetAudio(audioId); })
        .Method("PauseMusic", [](AudioManager* m) { m->PauseMusic(); })
        .Method("UnPauseMusic", [](AudioManager* m) { m->UnPauseMusic(); })
        .Method("PauseAudio", [](AudioManager* m, uint32_t audioId) { m->PauseAudio(audioId); })
        .Method("UnPauseAudio", [](AudioManager* m, uint32_t audioId) { m->UnPauseAudio(audioId); })
        .Method("CheckIsMute", [](AudioManager* m, int type) { return m->CheckIsMute(type); })
        .Method("SetMusicAudioMute", [](AudioManager* m, bool mute) { m->SetMusicAudioMute(mute); })
        .Method("SetSoundAudioMute", [](AudioManager* m, bool mute) { m->SetSoundAudioMute(mute); })
        .Method("SetMixGroup",
                [](AudioManager* m, int type, platform::engine::AudioSource* source) { m->SetMixGroup(type, source); })
        .Method("SetGlobalListenerEnable", [](AudioManager* m, bool enable) { m->SetGlobalListenerEnable(enable); })
        .Method("SetSoundPitch", [](AudioManager* m, float value) { m->SetSoundPitch(value); })
        .Property("MusicMixerGroup", [](AudioManager* m) { return m->MusicMixerGroup(); })
        .Property("SoundMixerGroup", [](AudioManager* m) { return m->SoundMixerGroup(); })
        .Property("VoiceMixerGroup", [](AudioManager* m) { return m->VoiceMixerGroup(); })
        .Property("IsMusicMute", [](AudioManager* m) { return m->IsMusicMute(); })
        .Property("IsSoundMute", [](AudioManager* m) { return m->IsSoundMute(); })
        .Property("IsMusicPause", [](AudioManager* m) { return m->IsMusicPause(); });
}

// The initialiser of a function-local static runs once per process, so a repeated call does not
// add the binders a second time.
void RegisterAudioManagerBindings() {
    static const bool registered = [] {
        // The task binder is added ahead of the manager's, whose GetAudio and ReleaseAudio
        // exchange AudioTask pointers.
        platform::script::ScriptEnv::AddBindingSet(&BindAudioTask);
        platform::script::ScriptEnv::AddBindingSet(&BindAudioManager);
        return true;
    }();
    (void)registered;
}
