#pragma once

namespace platform::tween {

// How a path tween joins its way points: straight segments or a Catmull-Rom curve.
enum class PathType { Linear, CatmullRom };

}  // namespace platform::tween
