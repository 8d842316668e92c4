/*
 * Builds the manager's scene object in code and fills the fields that are otherwise set on it. The
 * track names are made first because they serve twice, as mixer snapshot names and as names of the
 * track objects. The manager gets its mixer groups next, and the tracks are created last and
 * routed through it.
 */
#include "world/audio/AudioSceneSetup.h"

#include <string>
#include <vector>

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/scene/SceneObject.h"
#include "world/audio/AudioManager.h"

using platform::engine::SceneObject;
using platform::engine::Transform;

namespace {
// Creates an object already attached to the parent; the scene owns it, the caller only gets a
// pointer.
SceneObject* Child(const std::string& name, Transform& parent) {
    SceneObject* obj = SceneObject::Create(name);
    obj->transform().SetParent(&parent, false);
    return obj;
}
}  // namespace

AudioManager* AudioSceneSetup::Build(Transform* parent) {
    SceneObject* obj = SceneObject::Create("AudioManager");
    if (parent) obj->transform().SetParent(parent, false);
    else SceneObject::DontDestroyOnLoad(obj);
    std::vector<std::string> trackNames;
    // With two tracks this gives "MusicTrack0" and "MusicTrack1", in the order musicTracks is
    // filled.
    for (int i = 0; i < kMusicTrackCount; ++i) trackNames.push_back("MusicTrack" + std::to_string(i));
    auto mixer = platform::engine::AudioMixer::Create(
        {"AudioMixer", {"Music", "Sound", "Voice"}, trackNames, {{"SoundPitch", 1.0f}, {"SoundPitchShifter", 1.0f}}});

    // audioSourceCell is left unset here, which the field allows.
    auto* manager = obj->AddComponent<AudioManager>();
    manager->audioSourceRoot = Child("AudioSourceRoot", obj->transform());
    manager->musicMixer = mixer;
    manager->musicMixerGroup = mixer->FindGroup("Music");
    manager->soundMixerGroup = mixer->FindGroup("Sound");
    manager->voiceMixerGroup = mixer->FindGroup("Voice");
    manager->listener = obj->AddComponent<platform::engine::AudioListener>();
    for (const auto& name : trackNames) {
        SceneObject* track = Child(name, obj->transform());
        // SetMixGroup needs the manager's groups, so they must be assigned before this loop.
        manager->SetMixGroup(static_cast<int>(AudioType::BGM), track->AddComponent<platform::engine::AudioSource>());
        manager->musicTracks.emplace_back(track->AddComponent<Core::Audio::MusicTask>());
    }
    return manager;
}
