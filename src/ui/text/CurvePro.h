#pragma once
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

    void ModifyMesh(platform::uikit::VertexHelper& vh) override;
    // A hump of height 0.5 in the middle: 0 at both ends, slopes 2 and -2.
    static platform::tween::AnimationCurve DefaultCurve();

private:
    platform::tween::AnimationCurve curve_ = DefaultCurve();
    float strength_ = 1;
};

}  // namespace TextPro
