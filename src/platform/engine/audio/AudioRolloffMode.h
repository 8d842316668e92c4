#pragma once

namespace platform::engine {

// How a 3D source fades with distance.
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

}  // namespace platform::engine
