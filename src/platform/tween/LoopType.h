#pragma once

namespace platform::tween {

// How a looping tween starts its next loop: from its start again, backward from its end, or
// onward from where the last loop ended (the change added once more).
enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

}  // namespace platform::tween
