/*
 * Registers the audio source, its adapter, the listener and the two task components with FieldList
 * under their class names. The listener and both tasks are marked copiedBare; the source and the
 * adapter keep the default copy options.
 */
#include "world/AudioComponentTypes.h"

#include "platform/engine/AudioListener.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/FieldList.h"
#include "world/AudioSourceAdapter.h"
#include "world/AudioTask.h"
#include "world/MusicTask.h"

void AudioComponentTypes::Register() {
    using platform::engine::FieldList;
    FieldList<platform::engine::AudioSource>::Register("AudioSource");
    FieldList<AudioSourceAdapter>::Register("AudioSourceAdapter");
    FieldList<platform::engine::AudioListener>::Register("AudioListener", {.options = {.copiedBare = true}});
    FieldList<Core::Audio::AudioTask>::Register("AudioTask", {.options = {.copiedBare = true}});
    FieldList<Core::Audio::MusicTask>::Register("MusicTask", {.options = {.copiedBare = true}});
}
