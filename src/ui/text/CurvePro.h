#pragma once
#include "platform/engine/templates/FieldUse.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/uikit/BaseMeshEffect.h"

namespace TextPro {

// Bends the text along a curve: each vertex rises by curve(t) x strength, t running 0..1
// from the left to the right of the text area or the rect.
class CurvePro : public platform::uikit::BaseMeshEffect {
public:
    enum class CurveMode { TextArea = 0, FullRect = 1 };

    CurveMode m_CurveMode = CurveMode::TextArea;

    const platform::tween::AnimationCurve& curve() const { return curve_; }
    void Setcurve(const platform::tween::AnimationCurve& c);
    float strength() const { return strength_; }
    void Setstrength(float s);

    // The mode is named or numbered and the curve is a list of keys in templates (read by hooks).
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("m_CurveMode", &CurvePro::m_CurveMode, Template | Copy);
        d.Property("curve", &CurvePro::curve, &CurvePro::Setcurve, Template | Copy);
        d.Property("strength", &CurvePro::strength, &CurvePro::Setstrength, Template | Copy);
    }

    void ModifyMesh(platform::uikit::VertexHelper& vh) override;
    // A hump of height 0.5 in the middle: 0 at both ends, slopes 2 and -2.
    static platform::tween::AnimationCurve DefaultCurve();

private:
    platform::tween::AnimationCurve curve_ = DefaultCurve();
    float strength_ = 1;
};

}  // namespace TextPro
