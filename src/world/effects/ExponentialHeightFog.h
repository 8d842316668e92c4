/*
 * Declares the fog component: tunable values, the ids of the globals they travel in, and the
 * engine callbacks that send or withdraw them. The values are plain public fields, so writing one
 * from code changes nothing on screen until OnValidate or OnEnable runs ApplyFog. Update does not
 * resend them.
 */
#pragma once
#include <string>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace Fogs::ExponentialHeightFog {

// Exponential height fog fed to the shaders as globals and the global keyword "_EHFOG_ON";
// keeps the engine's built-in fog off while it is active.
class ExponentialHeightFog : public platform::engine::Component {
public:
    // Opaque white, the same colour ClearFog leaves in the global.
    platform::engine::Color fogColor{1, 1, 1, 1};
    float fogHeight = 28;
    float fogDensity = 0.5f;
    float fogFalloff = 4;
    float fogStartDis = -10;
    float fogInscatteringExp = 13;
    float fogGradientDis = 50;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        // A new value needs an entry here as well as a place in one of the vectors ApplyFog packs.
        d.Field("fogColor", &ExponentialHeightFog::fogColor, Template | Copy);
        d.Field("fogHeight", &ExponentialHeightFog::fogHeight, Template | Copy);
        d.Field("fogDensity", &ExponentialHeightFog::fogDensity, Template | Copy);
        d.Field("fogFalloff", &ExponentialHeightFog::fogFalloff, Template | Copy);
        d.Field("fogStartDis", &ExponentialHeightFog::fogStartDis, Template | Copy);
        d.Field("fogInscatteringExp", &ExponentialHeightFog::fogInscatteringExp, Template | Copy);
        d.Field("fogGradientDis", &ExponentialHeightFog::fogGradientDis, Template | Copy);
    }

    // Defined in the .cpp and looked up by name once, during static initialisation.
    static const int spId_EHFog_Color;
    static const int spId_EHFog_Density_Falloff_Height_StartDis;
    static const int spId_EHFog_InscatteringExp_GradientDis;
    static inline const std::string _EHFOG_ON = "_EHFOG_ON";

    static void EnableShaderGlobalKeyword(const std::string& keyword, bool enable);
    // Editor edits of the values.
    void OnValidate() const { ApplyFog(); }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Const because it only reads the fields; ClearFog can be static because it writes constants.
    void ApplyFog() const;
    static void ClearFog();
};

}  // namespace Fogs::ExponentialHeightFog
