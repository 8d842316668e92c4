#pragma once
#include <memory>
#include <string>

#include "platform/engine/scene/Object.h"

namespace platform::engine {

class AudioMixer;

// One output group of a mixer; sources route to it.
class AudioMixerGroup : public Object {
public:
    AudioMixerGroup(std::string name, std::weak_ptr<AudioMixer> mixer)
        : name_(std::move(name)), mixer_(std::move(mixer)) {}
    const std::string& name() const { return name_; }
    // The mixer that owns the group; none once the mixer is gone.
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }

private:
    std::string name_;
    std::weak_ptr<AudioMixer> mixer_;
};

}  // namespace platform::engine
