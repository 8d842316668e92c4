/*
 * Builds a mixer from a description and records what callers set on it. The mixer holds its groups
 * and snapshots strongly while they point back weakly, so there is no ownership cycle.
 */
#include "platform/engine/audio/AudioMixer.h"

namespace platform::engine {

std::shared_ptr<AudioMixer> AudioMixer::Create(const Description& description) {
    // The mixer must already be in a shared_ptr here, because each group and snapshot takes a weak
    // pointer to it.
    auto mixer = std::make_shared<AudioMixer>(description.name);
    for (const auto& g : description.groups) mixer->groups_.push_back(std::make_shared<AudioMixerGroup>(g, mixer));
    for (const auto& s : description.snapshots)
        mixer->snapshots_.push_back(std::make_shared<AudioMixerSnapshot>(s, mixer));
    mixer->parameters_ = description.exposedParameters;
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& groupName) const {
    // With duplicate names the first group in description order wins.
    for (const auto& g : groups_)
        if (g->name() == groupName) return g;
    return nullptr;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(const std::string& snapshotName) const {
    for (const auto& s : snapshots_)
        if (s->name() == snapshotName) return s;
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    // Only existing entries are written, so the set of exposed names stays as Create made it.
    it->second = value;
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    value = it->second;
    return true;
}

void AudioMixer::TransitionToSnapshot(const std::shared_ptr<AudioMixerSnapshot>& snapshot, float timeToReach) {
    // A snapshot whose mixer is gone yields null here and is ignored as well.
    if (!snapshot || snapshot->audioMixer().get() != this) return;
    target_ = snapshot;
    lastTransitionTime_ = timeToReach;
    // Counts every accepted request, including one for the snapshot that is already the target.
    ++transitionCount_;
}

}  // namespace platform::engine
