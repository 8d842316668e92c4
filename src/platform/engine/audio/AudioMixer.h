#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioMixerGroup.h"
#include "platform/engine/audio/AudioMixerSnapshot.h"
#include "platform/engine/scene/Object.h"

namespace platform::engine {

// A mixer asset: output groups, snapshots and exposed float parameters. Nothing is mixed;
// the state is kept so callers can read what was set. Main thread.
class AudioMixer : public Object {
public:
    struct Description {
        std::string name;
        std::vector<std::string> groups;
        std::vector<std::string> snapshots;
        std::map<std::string, float> exposedParameters;  // name -> initial value
    };
    static std::shared_ptr<AudioMixer> Create(const Description& description);

    const std::string& name() const { return name_; }
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& groupName) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(const std::string& snapshotName) const;

    // False when no parameter of that name is exposed (nothing changes then).
    bool SetFloat(const std::string& parameter, float value);
    bool GetFloat(const std::string& parameter, float& value) const;

    // Moves to the snapshot over `timeToReach` seconds; a snapshot of another mixer is ignored.
    void TransitionToSnapshot(const std::shared_ptr<AudioMixerSnapshot>& snapshot, float timeToReach);
    std::shared_ptr<AudioMixerSnapshot> targetSnapshot() const { return target_; }
    float lastTransitionTime() const { return lastTransitionTime_; }
    int transitionCount() const { return transitionCount_; }

    explicit AudioMixer(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<std::shared_ptr<AudioMixerSnapshot>> snapshots_;
    std::map<std::string, float> parameters_;
    std::shared_ptr<AudioMixerSnapshot> target_;
    float lastTransitionTime_ = 0;
    int transitionCount_ = 0;
};

}  // namespace platform::engine
