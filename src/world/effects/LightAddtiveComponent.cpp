/*
 * Sends six character lighting colours to shader globals when a component is enabled, started or
 * edited. All instances write the same globals, and scriptNum counts the enabled ones so that
 * OnDisable knows when nobody needs them any more. OnEnable and OnDisable must therefore stay
 * paired.
 */
#include "world/effects/LightAddtiveComponent.h"

#include "platform/engine/render/Shader.h"
#include "world/effects/ShaderGlobalColor.h"

namespace GRB::TA {

using platform::engine::Color;
using platform::engine::Shader;

const int LightAddtiveComponent::_CharacterLightColor = Shader::PropertyToID("_CharacterLightColor");
const int LightAddtiveComponent::_CharacterEnvLightTint = Shader::PropertyToID("_CharacterEnvLightTint");
const int LightAddtiveComponent::_CharacterViewLightColor = Shader::PropertyToID("_CharacterViewLightColor");
const int LightAddtiveComponent::_CharacterRimColor = Shader::PropertyToID("_CharacterRimColor");
const int LightAddtiveComponent::_CharacterAddDiffuseColor = Shader::PropertyToID("_CharacterAddDiffuseColor");
const int LightAddtiveComponent::_CharacterAddSpecColor = Shader::PropertyToID("_CharacterAddSpecColor");

void LightAddtiveComponent::SetParameters() const {
    SetGlobalColor(_CharacterLightColor, CharacterMainLightColor);
    SetGlobalColor(_CharacterEnvLightTint, CharacterEnvLightTint);
    SetGlobalColor(_CharacterViewLightColor, CharacterViewLightColor);
    SetGlobalColor(_CharacterRimColor, CharacterRimColor);
    SetGlobalColor(_CharacterAddDiffuseColor, CharacterAddDiffuseColor);
    SetGlobalColor(_CharacterAddSpecColor, CharacterAddSpecColor);
}

void LightAddtiveComponent::OnEnable() {
    ++scriptNum;
    SetParameters();
}

void LightAddtiveComponent::Start() { SetParameters(); }

void LightAddtiveComponent::OnDisable() {
    --scriptNum;
    // With two instances enabled, disabling one leaves the count at 1 and the globals as last
    // written; disabling the second brings it to 0 and the colours are reset.
    if (scriptNum > 0) return;
    const Color black{0, 0, 0, 1};
    // A new colour global has to be added to this list as well as to SetParameters.
    for (int id : {_CharacterLightColor, _CharacterEnvLightTint, _CharacterViewLightColor, _CharacterRimColor,
                   _CharacterAddDiffuseColor, _CharacterAddSpecColor})
        SetGlobalColor(id, black);
}

}  // namespace GRB::TA
