#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"

namespace platform::engine {

// One animation set on a track of a skeleton's animation state.
class SkeletonTrackEntry {
public:
    std::string animationName;
    bool loop = false;
    float trackTime = 0;
    bool completed = false;  // reached its end at least once
    // Raised each time the entry reaches the end of its animation (every loop when looping).
    std::vector<std::function<void(SkeletonTrackEntry*)>> Complete;
};

// The animation state of a 2D skeleton: one current entry per track, advanced by time.
class SkeletonAnimationState {
public:
    // Animation lengths in seconds; an animation not listed completes on its first update.
    std::map<std::string, float> animationLengths;

    void ClearTrack(int trackIndex);
    std::shared_ptr<SkeletonTrackEntry> SetAnimation(int trackIndex, const std::string& animationName, bool loop);
    SkeletonTrackEntry* GetCurrent(int trackIndex) const;
    void Update(float deltaTime);

private:
    std::map<int, std::shared_ptr<SkeletonTrackEntry>> tracks_;
};

// A 2D skeletal-animation object as the headless build has it: its animation state only,
// advanced each frame on scaled time.
class SkeletonAnimation : public Component {
public:
    SkeletonAnimationState& AnimationState() { return state_; }
    void Update() override;

private:
    SkeletonAnimationState state_;
};

}  // namespace platform::engine
