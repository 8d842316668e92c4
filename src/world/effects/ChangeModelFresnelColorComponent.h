#pragma once
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "world/effects/FresnelColorChangeState.h"

// A timed fresnel-rim change of a model: from its initial colour, intensity and range to a
// target, held, then back; all three times count from the call.
class ChangeModelFresnelColorComponent : public platform::engine::Component {
public:
    // Nothing set in templates: a colour change is started by the scripts.
    template <class D>
    static void DescribeFields(D&) {}

    FresnelColorChangeState mState = FresnelColorChangeState::None;
    platform::engine::Color initColor{0, 0, 0, 0};
    float initColorIntensity = 0;
    float initRange = 0;
    platform::engine::Color targetColor{0, 0, 0, 0};
    float targetColorIntensity = 0;
    float targetRange = 0;
    float targetTime = 0;
    float resetTime = 0;
    float allTime = 0;
    float curTime = 0;
    platform::engine::Color curColor{0, 0, 0, 0};
    float curColorIntensity = 0;
    float curRange = 0;
    std::vector<platform::engine::Ref<platform::engine::SkinnedMeshRenderer>> skinMeshs;

    void ChangeModelFresnelColor(float r, float g, float b, float a, float intensity, float range, float targetTime,
                                 float resetTime, float time);
    void ResetMaterial();

    void Awake() override;
    void Update() override;

private:
    // Ramp position in the Change and Reset states, clamped to [0, 1].
    float RampPosition() const;
    void WriteToMeshes(const platform::engine::Color& color, float intensity, float range);
};
