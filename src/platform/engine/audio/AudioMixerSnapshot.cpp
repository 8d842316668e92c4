/*
 * Forwards a snapshot's transition request to its mixer, or does nothing once that mixer is gone.
 */
#include "platform/engine/audio/AudioMixerSnapshot.h"

#include "platform/engine/audio/AudioMixer.h"

namespace platform::engine {

void AudioMixerSnapshot::TransitionTo(float timeToReach) {
    // shared_from_this needs the snapshot to be held by a shared_ptr.
    if (auto mixer = audioMixer())
        mixer->TransitionToSnapshot(std::static_pointer_cast<AudioMixerSnapshot>(shared_from_this()), timeToReach);
}

}  // namespace platform::engine
