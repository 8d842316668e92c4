#pragma once
#include <memory>
#include <string>

#include "platform/engine/scene/Object.h"

namespace platform::engine {

class AudioMixer;

// A named set of mixer settings that the mixer can move to over a time.
class AudioMixerSnapshot : public Object {
public:
    AudioMixerSnapshot(std::string name, std::weak_ptr<AudioMixer> mixer)
        : name_(std::move(name)), mixer_(std::move(mixer)) {}
    const std::string& name() const { return name_; }
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
    // Starts the owning mixer's move to this snapshot.
    void TransitionTo(float timeToReach);

private:
    std::string name_;
    std::weak_ptr<AudioMixer> mixer_;
};

}  // namespace platform::engine
