/*
 * Scrolls by changing the content's anchored position, either from a drag or from a normalized
 * position. A drag step is converted from screen units to those of the content's parent and goes
 * through MoveContent, which obeys the axis switches and the movement type; SetNormalizedPosition
 * uses neither. Content and view are compared in the viewport's local units. LateUpdate compares
 * the content's position with the last one seen, so several moves between two late updates give
 * one notification.
 */
#include "platform/uikit/ScrollRect.h"

#include <algorithm>

#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/PointerEventData.h"
#include "platform/uikit/RectConversion.h"

namespace platform::uikit {

RectTransform* ScrollRect::viewport() const {
    if (auto* v = viewport_.Get()) return v;
    // Null when no viewport is set and this object has a plain transform, so callers check for it.
    return dynamic_cast<RectTransform*>(&transform());
}

engine::Rect ScrollRect::ViewBounds() const {
    const RectTransform* v = viewport();
    return v ? v->rect() : engine::Rect{};
}

engine::Rect ScrollRect::ContentBounds() const {
    const RectTransform* c = content_.Get();
    const RectTransform* v = viewport();
    if (!c || !v) return engine::Rect{};
    const auto corners = c->GetWorldCorners();
    // Two opposite corners, lower-left and upper-right, give the bounds; min and abs keep the size
    // positive if the content is mirrored.
    const engine::Vector3 lo = v->InverseTransformPoint(corners[0]);
    const engine::Vector3 hi = v->InverseTransformPoint(corners[2]);
    return engine::Rect{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
}

engine::Vector2 ScrollRect::normalizedPosition() const {
    const engine::Rect content = ContentBounds(), view = ViewBounds();
    engine::Vector2 n{0, 0};
    const float freeX = content.width - view.width, freeY = content.height - view.height;
    // Content 300 wide in a view of 100 has 200 to scroll; with its left edge 50 left of the
    // view's, the result is 0.25. An axis with nothing to scroll reports 0.
    n.x = freeX > 0 ? (view.xMin() - content.xMin()) / freeX : 0;
    n.y = freeY > 0 ? (view.yMin() - content.yMin()) / freeY : 0;
    return n;
}

void ScrollRect::SetNormalizedPosition(engine::Vector2 p) {
    RectTransform* c = content_.Get();
    if (!c) return;
    const engine::Rect content = ContentBounds(), view = ViewBounds();
    engine::Vector2 delta{0, 0};
    const float freeX = content.width - view.width, freeY = content.height - view.height;
    // The inverse of normalizedPosition: finds where the content's lower edge must be and moves by
    // the difference. p is not limited here, so values outside 0..1 move the content past the
    // view's edges.
    if (freeX > 0) delta.x = (view.xMin() - p.x * freeX) - content.xMin();
    if (freeY > 0) delta.y = (view.yMin() - p.y * freeY) - content.yMin();
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }

void ScrollRect::MoveContent(engine::Vector2 delta) {
    RectTransform* c = content_.Get();
    if (!c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    if (movementType == MovementType::Unrestricted) return;
    // Clamped (and elastic, which settles at once headless): the content covers the view.
    const engine::Rect content = ContentBounds(), view = ViewBounds();
    engine::Vector2 fix{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float cMin = axis == 0 ? content.xMin() : content.yMin(),
                    cMax = axis == 0 ? content.xMax() : content.yMax();
        const float vMin = axis == 0 ? view.xMin() : view.yMin(), vMax = axis == 0 ? view.xMax() : view.yMax();
        // Content no longer than the view cannot cover it, so it is held at the left on x and at
        // the top on y. Longer content moves only to close a gap: cMin 5 against vMin 0 gives a
        // fix of -5.
        if (cMax - cMin <= vMax - vMin)
            fix[axis] = (axis == 0 ? vMin - cMin : vMax - cMax);  // short content: at the start
        else if (cMin > vMin) fix[axis] = vMin - cMin;
        else if (cMax < vMax) fix[axis] = vMax - cMax;
    }
    if (fix != engine::Vector2(0)) c->SetAnchoredPosition(c->anchoredPosition() + fix);
}

engine::Vector2 ScrollRect::ScreenDeltaToContentParent(engine::Vector2 position, engine::Vector2 delta) const {
    // The pointer's move in the units the content's anchored position is measured in.
    const RectTransform* c = content_.Get();
    const auto* space = c ? dynamic_cast<const RectTransform*>(c->parent()) : nullptr;
    if (!space) space = viewport();
    if (!space) return delta;
    const Canvas* canvas = sceneObject()->GetComponentInParent<Canvas>();
    engine::Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    engine::Vector2 now, before;
    // Both ends of the move are converted and then subtracted, so the scale and rotation of the
    // space count. If either misses the plane, the raw screen delta is used.
    if (!RectConversion::ScreenPointToLocalPointInRectangle(*space, position, cam, now) ||
        !RectConversion::ScreenPointToLocalPointInRectangle(*space, position - delta, cam, before))
        return delta;
    return now - before;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    dragging_ = true;
    if (onBeginDrag) onBeginDrag(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    // Without a begun drag the content stays put, yet the callback below still runs.
    if (dragging_) MoveContent(ScreenDeltaToContentParent(e.position, e.delta));
    if (onDrag) onDrag(e);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    dragging_ = false;
    if (onEndDrag) onEndDrag(e);
}

void ScrollRect::LateUpdate() {
    const RectTransform* c = content_.Get();
    if (!c) return;
    const engine::Vector2 now = c->anchoredPosition();
    if (hasReported_ && now == lastReported_) return;
    // The first position seen is only a starting point for later comparisons and is not reported.
    const bool first = !hasReported_;
    hasReported_ = true;
    // Stored before the listeners run, so if one of them moves the content, the next late update
    // sees and reports that move too.
    lastReported_ = now;
    if (!first) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace platform::uikit
