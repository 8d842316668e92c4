#pragma once
#include <memory>
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "world/guides/GuideArrowType.h"

struct GuideShowItemData;
namespace platform::uikit {
class RectTransform;
}
namespace platform::tween {
class Tween;
class Sequence;
}  // namespace platform::tween

namespace KDV::UI {

// The finger, ring, ring-tip burst and arrows of a guide mask's template. It does nothing by
// itself per frame: the owning mask re-applies what it wants shown every frame.
class GuideShowItem : public platform::engine::Component {
public:
    using Vector2 = platform::engine::Vector2;
    using Vector3 = platform::engine::Vector3;
    using RectRef = platform::engine::Ref<platform::uikit::RectTransform>;

    static constexpr float kCursorMoveStart[2] = {-80, 60};
    static constexpr float kCursorMoveEnd[2] = {-80, 40};

    RectRef cursor;
    RectRef ring;
    RectRef ringTip;
    std::vector<RectRef> arrowList;
    Vector2 startPos{0, 0};
    Vector3 startRotation{0, 0, 0};
    RectRef handContainer;

    // The pieces the template names by their objects; the rest is found at creation.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("cursor", &GuideShowItem::cursor, Template);
        d.Field("ring", &GuideShowItem::ring, Template);
        d.Field("ringTip", &GuideShowItem::ringTip, Template);
        d.Field("arrowList", &GuideShowItem::arrowList, Template);
    }

    void Awake() override;
    void OnDestroy() override;

    void ShowCursor();
    void HideCursor();
    void ShowCursorAt(Vector2 uguiPos);
    void ChangeCursorDirection(int direction);
    void MoveCursor(Vector2 startUguiPos, Vector2 endUguiPos, float duringTime, int repeatTime);
    void OnCursorMoveComplete();
    void PlayCursorAnim();
    void StopCursorAnim();
    void ShowRing();
    void HideRing();
    void ShowRingAt(Vector2 uguiPos, float r);
    void PlayRingAnim();
    void StopRingAnim();
    void ShowArrow(GuideArrowType type, Vector2 uguiPos, Vector3 rotation);
    void HideArrow();
    void ShowRingTip();
    void HideRingTip();
    void PlayAnim(platform::uikit::RectTransform* rect);
    void StopAnim(platform::uikit::RectTransform* rect);
    // One frame of what a mask wants shown: the finger at `center` (or its slide), the ring
    // of `ringRadius` there, a waiting ring tip (the request is then spent), the animations.
    // No data hides the finger and the ring and stops the animations.
    void ApplyShowItemData(GuideShowItemData* data, Vector2 center, float ringRadius);

    // The slide gesture now running (for tests and the scripts' curiosity).
    const std::shared_ptr<platform::tween::Sequence>& cursorSequence() const { return cursorSequence_; }
    const std::shared_ptr<platform::tween::Tween>& ringTipCall() const { return ringTipCall_; }

private:
    void BuildCursorLoop(Vector2 start, Vector2 end, float duringTime, int loopsLeft);
    void KillCursorSequence();
    void KillRingTipCall();

    std::shared_ptr<platform::tween::Sequence> cursorSequence_;
    std::shared_ptr<platform::tween::Tween> ringTipCall_;
};

}  // namespace KDV::UI
