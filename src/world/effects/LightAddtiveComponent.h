#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace GRB::TA {

// The character lighting colours, written as shader globals for the character shaders. The
// instance written last holds; the globals go black when the last enabled one is disabled.
class LightAddtiveComponent : public platform::engine::Component {
public:
    platform::engine::Color CharacterMainLightColor{1, 1, 1, 1};
    platform::engine::Color CharacterEnvLightTint{1, 1, 1, 1};
    platform::engine::Color CharacterViewLightColor{1, 1, 1, 1};
    platform::engine::Color CharacterRimColor{1, 1, 1, 1};
    platform::engine::Color CharacterAddDiffuseColor{0, 0, 0, 1};
    platform::engine::Color CharacterAddSpecColor{0, 0, 0, 1};

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("CharacterMainLightColor", &LightAddtiveComponent::CharacterMainLightColor, Template | Copy);
        d.Field("CharacterEnvLightTint", &LightAddtiveComponent::CharacterEnvLightTint, Template | Copy);
        d.Field("CharacterViewLightColor", &LightAddtiveComponent::CharacterViewLightColor, Template | Copy);
        d.Field("CharacterRimColor", &LightAddtiveComponent::CharacterRimColor, Template | Copy);
        d.Field("CharacterAddDiffuseColor", &LightAddtiveComponent::CharacterAddDiffuseColor, Template | Copy);
        d.Field("CharacterAddSpecColor", &LightAddtiveComponent::CharacterAddSpecColor, Template | Copy);
    }

    // Number of enabled instances.
    static inline int scriptNum = 0;
    static const int _CharacterLightColor;
    static const int _CharacterEnvLightTint;
    static const int _CharacterViewLightColor;
    static const int _CharacterRimColor;
    static const int _CharacterAddDiffuseColor;
    static const int _CharacterAddSpecColor;

    void SetParameters() const;
    // Editor edits of the values.
    void OnValidate() const { SetParameters(); }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};

}  // namespace GRB::TA
