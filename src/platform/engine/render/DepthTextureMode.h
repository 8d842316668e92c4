#pragma once

namespace platform::engine {

// Flags of Camera::depthTextureMode.
namespace DepthTextureMode {
inline constexpr int None = 0;
inline constexpr int Depth = 1;
inline constexpr int DepthNormals = 2;
inline constexpr int MotionVectors = 4;
}  // namespace DepthTextureMode

}  // namespace platform::engine
