#pragma once
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "world/audio/AudioType.h"

// Makes an audio source that is not a task (one placed on a delivered object) follow the mute
// flags, the mixer routing and the music pause.
class AudioSourceAdapter : public platform::engine::Component {
public:
    platform::engine::Ref<platform::engine::AudioSource> mAudioSource;
    AudioType mAudioType = AudioType::Depend;

    // The type is set per object; the source is found at creation. Not seen by the scripts.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("mAudioType", &AudioSourceAdapter::mAudioType, Template | Copy);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetAudioSourceMute();
    void SetAudioSourcePause();
};
