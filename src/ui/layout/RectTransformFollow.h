#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::uikit {
class RectTransform;
}

// Keeps its rectangle at the anchored position of the target's, late in each frame. The two
// should share a parent space: anchored, not world, positions are copied.
class RectTransformFollow : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::RectTransform> target;
    platform::engine::Ref<platform::uikit::RectTransform> rt;

    // The target is authored; its own rectangle is found on the first frame.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("target", &RectTransformFollow::target, Template);
    }

    void Start() override;
    void LateUpdate() override;
};
