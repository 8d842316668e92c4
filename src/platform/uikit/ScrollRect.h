#pragma once
#include <functional>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/DragCallback.h"
#include "platform/uikit/EventHandlers.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/UIEvent.h"

#include "platform/engine/scene/Component.h"

namespace platform::uikit {

class RectTransform;

// Moves a content rect inside a viewport by dragging or by normalised position. A move
// (from any source) is reported once through onValueChanged in the late update.
class ScrollRect : public engine::Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* c) { content_ = c; }
    // The viewport, or this object's rect when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { viewport_ = v; }
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    UIEvent<engine::Vector2> onValueChanged;
    // Per-instance drag callbacks, run after the scroll rect's own handling (a drag step
    // after the content moved). Components beside the scroll rect set or add handlers here.
    DragCallback onBeginDrag;
    DragCallback onDrag;
    DragCallback onEndDrag;

    // 0..1 per axis: (0, 0) shows the content's lower-left, (1, 1) its upper-right.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Property("content", &ScrollRect::content, &ScrollRect::SetContent, Template | Copy);
        d.Property("viewport", &ScrollRect::viewport, &ScrollRect::SetViewport, Template | Copy);
        d.Field("horizontal", &ScrollRect::horizontal, Template | Copy);
        d.Field("vertical", &ScrollRect::vertical, Template | Copy);
        d.Field("movementType", &ScrollRect::movementType, Template | Copy);
    }

    engine::Vector2 normalizedPosition() const;
    void SetNormalizedPosition(engine::Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    void StopMovement() {}

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    // Content and viewport bounds in viewport-local units.
    engine::Rect ContentBounds() const;
    engine::Rect ViewBounds() const;
    void MoveContent(engine::Vector2 delta);
    engine::Vector2 ScreenDeltaToContentParent(engine::Vector2 position, engine::Vector2 delta) const;

    engine::Ref<RectTransform> content_;
    engine::Ref<RectTransform> viewport_;
    engine::Vector2 lastReported_{0, 0};
    bool hasReported_ = false;
    bool dragging_ = false;
};

}  // namespace platform::uikit
