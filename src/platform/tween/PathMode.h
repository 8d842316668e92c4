#pragma once

namespace platform::tween {

// The space a path tween orients in; the position along the path does not depend on it.
enum class PathMode { Ignore, Full3D, TopDown2D, Sidescroller2D };

}  // namespace platform::tween
