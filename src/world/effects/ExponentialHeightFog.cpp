/*
 * Pushes one set of fog values to the shaders as three globals and a keyword, and withdraws them
 * again. Enabling leads to ApplyFog; disabling and destroying both lead to ClearFog. The globals
 * and the keyword belong to no single instance, so the last apply or clear decides what the
 * shaders see.
 */
#include "world/effects/ExponentialHeightFog.h"

#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/Shader.h"
#include "world/effects/ShaderGlobalColor.h"

namespace Fogs::ExponentialHeightFog {

using platform::engine::Shader;
using platform::engine::Vector4;

const int ExponentialHeightFog::spId_EHFog_Color = Shader::PropertyToID("_EHFog_Color");
const int ExponentialHeightFog::spId_EHFog_Density_Falloff_Height_StartDis =
    Shader::PropertyToID("_EHFog_Density_Falloff_Height_StartDis");
const int ExponentialHeightFog::spId_EHFog_InscatteringExp_GradientDis =
    Shader::PropertyToID("_EHFog_InscatteringExp_GradientDis");

// Compares with the current state first, so repeated applies or clears do not touch a keyword that
// is already right.
void ExponentialHeightFog::EnableShaderGlobalKeyword(const std::string& keyword, bool enable) {
    if (Shader::IsKeywordEnabled(keyword) == enable) return;
    if (enable) Shader::EnableKeyword(keyword);
    else Shader::DisableKeyword(keyword);
}

void ExponentialHeightFog::ApplyFog() const {
    SetGlobalColor(spId_EHFog_Color, fogColor);
    // The shader reads the components by position: x density, y falloff, z height, w start
    // distance. The defaults arrive as (0.5, 4, 28, -10).
    Shader::SetGlobalVector(spId_EHFog_Density_Falloff_Height_StartDis,
                            Vector4(fogDensity, fogFalloff, fogHeight, fogStartDis));
    Shader::SetGlobalVector(spId_EHFog_InscatteringExp_GradientDis, Vector4(fogInscatteringExp, fogGradientDis, 0, 0));
    EnableShaderGlobalKeyword(_EHFOG_ON, true);
}

void ExponentialHeightFog::ClearFog() {
    SetGlobalColor(spId_EHFog_Color, {1, 1, 1, 1});
    Shader::SetGlobalVector(spId_EHFog_Density_Falloff_Height_StartDis, Vector4(0, 0, 0, 0));
    Shader::SetGlobalVector(spId_EHFog_InscatteringExp_GradientDis, Vector4(0, 0, 0, 0));
    EnableShaderGlobalKeyword(_EHFOG_ON, false);
}

void ExponentialHeightFog::OnEnable() { ApplyFog(); }

void ExponentialHeightFog::Update() {
    // Tested on every update, so built-in fog switched on elsewhere is switched off again at the
    // next one.
    if (platform::engine::RenderSettings::fog()) platform::engine::RenderSettings::SetFog(false);
}

void ExponentialHeightFog::OnDisable() { ClearFog(); }
void ExponentialHeightFog::OnDestroy() { ClearFog(); }

}  // namespace Fogs::ExponentialHeightFog
