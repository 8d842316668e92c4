/*
 * Holds a list of named clip states and moves the enabled ones forward each frame. Play, Stop and
 * the queries work through the enabled flag alone, while Update also clears it when a clip reaches
 * its end.
 */
#include "platform/engine/animation/Animation.h"

#include "platform/engine/EngineState.h"

namespace platform::engine {

void Animation::AddClip(const AnimationClip& clip) {
    // A known name only takes the new length; its time, speed and enabled flag stay, as do
    // pointers handed out by GetState.
    if (auto* existing = GetState(clip.name)) {
        existing->length = clip.length;
        return;
    }
    auto state = std::make_unique<AnimationState>();
    state->name = clip.name;
    state->length = clip.length;
    states_.push_back(std::move(state));
    if (clip_.empty()) clip_ = clip.name;
}

AnimationState* Animation::GetState(const std::string& name) {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

bool Animation::Play(const std::string& name) {
    AnimationState* target = GetState(name);
    if (!target) return false;
    for (auto& s : states_) s->enabled = s.get() == target;
    return true;
}

bool Animation::IsPlaying(const std::string& name) const {
    for (const auto& s : states_)
        if (s->name == name) return s->enabled;
    return false;
}

bool Animation::isPlaying() const {
    for (const auto& s : states_)
        if (s->enabled) return true;
    return false;
}

void Animation::Stop() {
    for (auto& s : states_) s->enabled = false;
}

void Animation::CopyClipsFrom(const Animation& other) {
    for (const auto& s : other.states_) AddClip({s->name, s->length});
    // Set last, because AddClip fills an empty default with the first clip added.
    clip_ = other.clip_;
}

void Animation::Update() {
    const float dt = Time::deltaTime();
    for (auto& s : states_) {
        if (!s->enabled) continue;
        s->time += dt * s->speed;
        // With length 2, a step from 1.9 to 2.1 is clamped to 2 and ends the clip. At speed 0
        // neither branch applies, so the clip stays enabled without moving.
        if (s->speed > 0 && s->time >= s->length) {
            s->time = s->length;
            s->enabled = false;
        } else if (s->speed < 0 && s->time <= 0) {
            s->time = 0;
            s->enabled = false;
        }
    }
}

}  // namespace platform::engine
