#pragma once

namespace platform::engine {
class Transform;
}

class AudioManager;

// The audio manager's prepared scene object for the start scene: an idle-task root, two
// music tracks, a mixer with the music, sound and voice groups, one snapshot per track named
// like it and the exposed "SoundPitch" / "SoundPitchShifter", and the listener.
class AudioSceneSetup {
public:
    static constexpr int kMusicTrackCount = 2;
    // Builds it under `parent` (the global root; none: a root object kept across scene loads).
    static AudioManager* Build(platform::engine::Transform* parent);
};
