#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "arena/skinning/GPUSkinningAnimation.h"

// Reads a baked animation record (bones, clips, frames and events) from the baking tool's
// binary file. Everything is little-endian; a text is a u32 byte count and its bytes; a
// matrix is 16 f32 in column order; a quaternion is x, y, z, w.
//
//   "GPUSKIN\0"  u32 version (1)
//   text guid, text name, i32 rootBoneIndex, i32 textureWidth, i32 textureHeight,
//   f32 sphereRadius, u32 n + n f32 lodDistances
//   u32 bones; each: text name, text guid, u8 isExposed, i32 parentBoneIndex,
//                    u32 n + n i32 childrenBonesIndices, matrix bindpose
//   u32 clips; each: text name, f32 length, i32 fps, u8 wrapMode (0 once, 1 loop),
//                    i32 pixelSegmentation, u8 rootMotionEnabled, u8 individualDifferenceEnabled,
//                    u32 n + n (i32 frameIndex, i32 eventId) events,
//                    u32 frames (= (int)(length x fps)); each: one matrix per bone,
//                    quaternion rootMotionDeltaPositionQ, f32 rootMotionDeltaPositionL,
//                    quaternion rootMotionDeltaRotation
//
// A file that is truncated, carries bytes past its end, out-of-range indices, non-finite
// numbers or clips whose pixels do not fit the matrix texture is refused as a whole, with
// a message saying what and where; nothing half-read is answered.
class GPUSkinningAssetReader {
public:
    static constexpr char kMagic[8] = {'G', 'P', 'U', 'S', 'K', 'I', 'N', '\0'};
    static constexpr std::uint32_t kVersion = 1;
    // Larger files are refused before they are read.
    static constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

    static std::shared_ptr<GPUSkinningAnimation> Read(std::span<const std::uint8_t> bytes,
                                                      std::string* error = nullptr);
    static std::shared_ptr<GPUSkinningAnimation> ReadFile(const std::filesystem::path& path,
                                                          std::string* error = nullptr);
};
