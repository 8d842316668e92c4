/*
 * Advances one animation entry per track and raises its Complete listeners when it reaches an end.
 * The component supplies frame time, and the state looks up each animation's length by name at
 * every update.
 */
#include "platform/engine/animation/SkeletonAnimation.h"

#include "platform/engine/EngineState.h"

namespace platform::engine {

void SkeletonAnimationState::ClearTrack(int trackIndex) { tracks_.erase(trackIndex); }

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::SetAnimation(int trackIndex,
                                                                         const std::string& animationName, bool loop) {
    auto entry = std::make_shared<SkeletonTrackEntry>();
    entry->animationName = animationName;
    entry->loop = loop;
    // The track's former entry is replaced; whoever still holds it keeps a valid object, but later
    // updates no longer advance it.
    tracks_[trackIndex] = entry;
    return entry;
}

SkeletonTrackEntry* SkeletonAnimationState::GetCurrent(int trackIndex) const {
    auto found = tracks_.find(trackIndex);
    return found == tracks_.end() ? nullptr : found->second.get();
}

void SkeletonAnimationState::Update(float deltaTime) {
    // Listeners may set or clear tracks: walk a copy and keep each entry alive while it raises.
    std::vector<std::shared_ptr<SkeletonTrackEntry>> current;
    for (const auto& track : tracks_) current.push_back(track.second);
    for (const auto& entry : current) {
        const auto length = animationLengths.find(entry->animationName);
        const float duration = length == animationLengths.end() ? 0.0f : length->second;
        const float before = entry->trackTime;
        entry->trackTime += deltaTime;
        bool completedNow;
        // Track time is not wrapped, so a loop ends when the count of whole lengths rises: at
        // length 2, going from 1.9 to 2.1 takes it from 0 to 1. A length of 0 completes on every
        // update and is never divided by. Without looping, the completed flag limits the event to
        // once.
        if (entry->loop)
            completedNow =
                duration <= 0 || static_cast<int>(entry->trackTime / duration) > static_cast<int>(before / duration);
        else completedNow = !entry->completed && entry->trackTime >= duration;
        if (completedNow) entry->completed = true;
        if (!completedNow) continue;
        // Copied because a listener may add to this list while it is being walked.
        const auto listeners = entry->Complete;
        for (const auto& listener : listeners)
            if (listener) listener(entry.get());
    }
}

void SkeletonAnimation::Update() { state_.Update(static_cast<float>(Time::deltaTime())); }

}  // namespace platform::engine
