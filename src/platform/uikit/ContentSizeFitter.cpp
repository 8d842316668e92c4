/*
 * Resizes its own rect along each axis that is not Unconstrained, one axis at a time. An enabled
 * layout group on the object decides the size; without one, the enabled graphics do.
 */
#include "platform/uikit/ContentSizeFitter.h"

#include <algorithm>

#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Graphic.h"
#include "platform/uikit/LayoutGroup.h"
#include "platform/uikit/RectTransform.h"

namespace platform::uikit {

void ContentSizeFitter::SetLayout() {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) return;
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        float size = 0;
        if (auto* group = sceneObject()->GetComponent<LayoutGroup>(); group && group->enabled()) {
            // With a group, MinSize counts the padding alone and leaves the children out.
            size = mode == FitMode::PreferredSize
                       ? (axis == 0 ? group->preferredWidth() : group->preferredHeight())
                       : static_cast<float>(axis == 0 ? group->padding.horizontal() : group->padding.vertical());
        } else if (mode == FitMode::PreferredSize) {
            // The largest graphic wins: preferred widths of 80 and 120 give 120. With no enabled
            // graphic the size stays 0 and is still applied.
            for (auto* g : sceneObject()->GetComponents<Graphic>())
                if (g->enabled()) size = std::max(size, axis == 0 ? g->preferredWidth() : g->preferredHeight());
        }
        rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                      size);
    }
}

}  // namespace platform::uikit
