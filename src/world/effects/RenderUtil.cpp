/*
 * Turns a rendering mode into material settings by picking one row of values and then writing the
 * whole row to the material.
 */
#include "world/effects/RenderUtil.h"

#include "platform/engine/render/Material.h"

namespace {

// The engine's blend-factor values.
constexpr int kZero = 0;
constexpr int kOne = 1;
constexpr int kSrcAlpha = 5;
constexpr int kOneMinusSrcAlpha = 10;

struct ModeSetup {
    int srcBlend, dstBlend, zWrite;
    bool alphaTest, alphaBlend, alphaPremultiply;
    int renderQueue;
};

void SetKeyword(platform::engine::Material& m, const char* keyword, bool on) {
    // A keyword that is not wanted is switched off explicitly, so one left on by an earlier mode
    // does not stay.
    if (on) m.EnableKeyword(keyword);
    else m.DisableKeyword(keyword);
}

}  // namespace

void RenderUtil::SetMaterialRenderingMode(platform::engine::Material* material, RenderingMode renderingMode) {
    if (!material) return;
    ModeSetup s{};
    switch (renderingMode) {
        case RenderingMode::Opaque: s = {kOne, kZero, 1, false, false, false, -1}; break;
        case RenderingMode::Cutout: s = {kOne, kZero, 1, true, false, false, 2450}; break;
        case RenderingMode::Fade: s = {kSrcAlpha, kOneMinusSrcAlpha, 0, false, true, false, 3000}; break;
        // The source factor is one where Fade has source alpha, because premultiplied colour
        // already carries its alpha.
        case RenderingMode::Transparent: s = {kOne, kOneMinusSrcAlpha, 0, false, false, true, 3000}; break;
        // Leaves before the first write, so an unknown value cannot give the material half a mode.
        default: return;
    }
    material->SetInt("_SrcBlend", s.srcBlend);
    material->SetInt("_DstBlend", s.dstBlend);
    material->SetInt("_ZWrite", s.zWrite);
    SetKeyword(*material, "_ALPHATEST_ON", s.alphaTest);
    SetKeyword(*material, "_ALPHABLEND_ON", s.alphaBlend);
    SetKeyword(*material, "_ALPHAPREMULTIPLY_ON", s.alphaPremultiply);
    material->SetRenderQueue(s.renderQueue);
}
