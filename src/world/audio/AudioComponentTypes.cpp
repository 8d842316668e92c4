/*
 * Registers the audio components with FieldList under their class names, so templates can build
 * them. The listener and the two tasks are copied bare; a task's row, id and source are set when
 * it plays, not in a template.
 */
#include "world/audio/AudioComponentTypes.h"

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/templates/FieldList.h"
#include "world/audio/AudioSourceAdapter.h"
#include "world/audio/AudioTask.h"
#include "world/audio/MusicTask.h"

void AudioComponentTypes::Register() {
    using platform::engine::FieldList;
    FieldList<platform::engine::AudioSource>::Register("AudioSource");
    FieldList<AudioSourceAdapter>::Register("AudioSourceAdapter");
    FieldList<platform::engine::AudioListener>::Register("AudioListener", {.options = {.copiedBare = true}});
    FieldList<Core::Audio::AudioTask>::Register("AudioTask", {.options = {.copiedBare = true}});
    FieldList<Core::Audio::MusicTask>::Register("MusicTask", {.options = {.copiedBare = true}});
}
