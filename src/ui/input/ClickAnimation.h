#pragma once
#include <memory>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/PointerEventData.h"

class UIEventTrigger;
namespace platform::tween {
class Tween;
}

// Shrinks its object while pressed and restores it on release or when the finger leaves. It
// owns the press, release and exit actions of its object's event trigger.
class ClickAnimation : public platform::engine::Component {
public:
    platform::engine::Vector3 baseScale{1, 1, 1};
    float animationSpeed = 0.15f;
    platform::engine::Ref<UIEventTrigger> uiEventTrigger;

    // Configured in templates only (no script binding); the trigger is taken again on the first frame.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("baseScale", &ClickAnimation::baseScale, Template | Copy);
        d.Field("animationSpeed", &ClickAnimation::animationSpeed, Template | Copy);
        d.Field("uiEventTrigger", &ClickAnimation::uiEventTrigger, Template);
    }

    void Start() override;
    void OnDestroy() override;

private:
    void OnPress(platform::uikit::PointerEventData* e);
    void OnRelease(platform::uikit::PointerEventData* e);
    void ScaleTo(platform::engine::Vector3 scale, float duration);
    std::shared_ptr<platform::tween::Tween> tween_;
};
