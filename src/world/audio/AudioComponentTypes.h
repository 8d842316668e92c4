#pragma once

// Template entries and object-copy rules of the audio components (audio source, listener,
// sound and music tasks, source adapter). Safe to call again.
class AudioComponentTypes {
public:
    static void Register();
};
