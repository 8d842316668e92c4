#pragma once

namespace Game {

// How the map camera keeps inside the limit box the scripts give.
enum class CameraAreaMoveLimitType : int {
    LimitCenter = 0,   // the rig's centre stays inside
    LimitOverall = 1,  // the whole visible area stays inside
};

}  // namespace Game
