#pragma once

namespace platform::engine {

// What time drives a state-machine animator.
enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

}  // namespace platform::engine
