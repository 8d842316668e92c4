#pragma once
#include <vector>

#include "platform/engine/animation/AnimationClip.h"

namespace platform::engine {

// The state machine an animator runs; here only the clips it uses, in its order.
struct RuntimeAnimatorController {
    std::vector<AnimationClip> animationClips;
};

}  // namespace platform::engine
