#pragma once
#include <algorithm>
#include <array>
#include <string_view>

struct GPUSkinningClip;

// The six material variants, one per shader keyword; the index is the keyword index.
enum class GPUSkinningMaterialState {
    RootOn_BlendOff = 0,
    RootOn_BlendOn_CrossFadeRootOn = 1,
    RootOn_BlendOn_CrossFadeRootOff = 2,
    RootOff_BlendOff = 3,
    RootOff_BlendOn_CrossFadeRootOn = 4,
    RootOff_BlendOn_CrossFadeRootOff = 5,
    Count = 6,
};

// Keyword names exactly as the delivered shaders spell them.
inline constexpr std::array<std::string_view, 6> kGPUSkinningKeywords = {
    "ROOTON_BLENDOFF",  "ROOTON_BLENDON_CROSSFADEROOTON",  "ROOTON_BLENDON_CROSSFADEROOTOFF",
    "ROOTOFF_BLENDOFF", "ROOTOFF_BLENDON_CROSSFADEROOTON", "ROOTOFF_BLENDON_CROSSFADEROOTOFF"};

// Shader property names the host hands values under.
namespace GPUSkinningShaderProperty {
inline constexpr std::string_view TextureMatrix = "_GPUSkinning_TextureMatrix";
inline constexpr std::string_view TextureSizeNumPixelsPerFrame = "_GPUSkinning_TextureSize_NumPixelsPerFrame";
inline constexpr std::string_view FrameIndexPixelSegmentation = "_GPUSkinning_FrameIndex_PixelSegmentation";
inline constexpr std::string_view RootMotion = "_GPUSkinning_RootMotion";
inline constexpr std::string_view FrameIndexPixelSegmentationBlendCrossFade =
    "_GPUSkinning_FrameIndex_PixelSegmentation_Blend_CrossFade";
inline constexpr std::string_view RootMotionCrossFade = "_GPUSkinning_RootMotion_CrossFade";
}  // namespace GPUSkinningShaderProperty

namespace GPUSkinningBlend {
inline float CrossFadeBlendFactor(float progress, float crossFadeTime) {
    return std::clamp(progress / crossFadeTime, 0.0f, 1.0f);
}
inline bool IsCrossFadeBlending(const GPUSkinningClip* lastPlayedClip, float crossFadeTime, float progress) {
    return lastPlayedClip != nullptr && crossFadeTime > 0 && progress <= crossFadeTime;
}
}  // namespace GPUSkinningBlend

// First pixel of a frame in the matrix texture: three pixels (matrix rows 1-3) per bone.
inline int GPUSkinningFrameFirstPixel(int boneCount, int pixelSegmentation, int frameIndex) {
    return pixelSegmentation + frameIndex * boneCount * 3;
}
