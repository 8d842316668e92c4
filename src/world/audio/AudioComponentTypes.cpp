#include "world/audio/AudioComponentTypes.h"

#include <nlohmann/json.hpp>

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/templates/TemplateFields.h"
#include "world/audio/AudioSourceAdapter.h"
#include "world/audio/AudioTask.h"
#include "world/audio/MusicTask.h"

using nlohmann::json;
using platform::engine::AudioListener;
using platform::engine::AudioSource;
using platform::engine::ComponentRegistry;
using platform::engine::ObjectCopy;
using platform::engine::TemplateContext;

namespace {
using platform::engine::ReadValue;

void ReadSource(AudioSource& s, const json& f, TemplateContext&) {
    ReadValue(f, "mute", s.mute);
    ReadValue(f, "loop", s.loop);
    ReadValue(f, "volume", s.volume);
    ReadValue(f, "pitch", s.pitch);
    ReadValue(f, "spatialBlend", s.spatialBlend);
}

void CopySource(const AudioSource& from, AudioSource& to) {
    to.mute = from.mute;
    to.loop = from.loop;
    to.volume = from.volume;
    to.pitch = from.pitch;
    to.spatialBlend = from.spatialBlend;
    to.dopplerLevel = from.dopplerLevel;
    to.minDistance = from.minDistance;
    to.maxDistance = from.maxDistance;
    to.rolloffMode = from.rolloffMode;
    to.outputAudioMixerGroup = from.outputAudioMixerGroup;
}

void ReadAdapter(AudioSourceAdapter& a, const json& f, TemplateContext&) {
    if (f.contains("mAudioType")) a.mAudioType = static_cast<AudioType>(f["mAudioType"].get<int>());
}
}  // namespace

void AudioComponentTypes::Register() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<AudioSource>("AudioSource", std::function(ReadSource));
    registry.Register<AudioListener>("AudioListener");
    registry.Register<Core::Audio::AudioTask>("AudioTask");
    registry.Register<Core::Audio::MusicTask>("MusicTask");
    registry.Register<AudioSourceAdapter>("AudioSourceAdapter", std::function(ReadAdapter));
    ObjectCopy::Register<AudioSource>(CopySource);
    ObjectCopy::Register<AudioListener>();
    ObjectCopy::Register<Core::Audio::AudioTask>();
    ObjectCopy::Register<Core::Audio::MusicTask>();
    ObjectCopy::Register<AudioSourceAdapter>(
        [](const AudioSourceAdapter& from, AudioSourceAdapter& to) { to.mAudioType = from.mAudioType; });
}
