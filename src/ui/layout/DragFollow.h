#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/EventHandlers.h"

namespace platform::uikit {
class RectTransform;
}

// Lets the user drag the element around inside its parent rectangle, keeping the grab point
// under the finger. A parent that is not a rectangle fails each drag event with an error.
class DragFollow : public platform::engine::Component,
                   public platform::uikit::BeginDragHandler,
                   public platform::uikit::DragHandler {
public:
    // Element position minus finger position at the start of the drag.
    platform::engine::Vector2 offset{0, 0};

    // The offset is drag state; templates set nothing.
    template <class D>
    static void DescribeFields(D&) {}

    void OnBeginDrag(platform::uikit::PointerEventData& e) override;
    void OnDrag(platform::uikit::PointerEventData& e) override;

private:
    // The pointer in the parent's local space; false (with an error logged for a parent that
    // is not a rectangle) when there is none.
    bool PointerInParent(const platform::uikit::PointerEventData& e, platform::engine::Vector2& local) const;
    platform::uikit::RectTransform* Rect() const;
};
