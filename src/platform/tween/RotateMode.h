#pragma once

namespace platform::tween {

// How a rotation tween reaches its end angles: Fast takes the shortest way on each axis
// (never beyond 360), FastBeyond360 goes straight from the start to the end angles, and the
// two Add modes treat the end as an offset added to the start (about world or local axes).
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

}  // namespace platform::tween
