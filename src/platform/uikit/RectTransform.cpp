/*
 * Derives a rectangle's size and local position from its layout values and its parent's rectangle.
 * Most setters store a value and call Relayout, which places this transform, marks its graphics
 * dirty and does the same down the children; a new anchored position moves only this transform, as
 * no size depends on it. In the other direction, OnTransformChanged turns a directly set local
 * position into an anchored position. applying_ and appliedLocal_ keep the two directions from
 * feeding each other.
 */
#include "platform/uikit/RectTransform.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Graphic.h"

namespace platform::uikit {

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    Relayout();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Relayout();
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    Relayout();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Relayout();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    ApplyLocalPosition();
}
Vector3 RectTransform::anchoredPosition3D() const {
    return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z};
}
void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    anchoredPosition_ = {v.x, v.y};
    Vector3 p = localPosition();
    p.z = v.z;
    // p still has the old x and y here. Without the flag, OnTransformChanged could derive the
    // anchored position from them and undo the value just stored.
    applying_ = true;
    SetLocalPosition(p);
    applying_ = false;
    ApplyLocalPosition();
}

Rect RectTransform::ParentRect() const {
    // Under a plain parent, or none, the rectangle is zero-sized at the origin, so anchors add
    // nothing and the size is the size delta alone.
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return Rect{};
}
Vector2 RectTransform::ParentSize() const {
    const Rect p = ParentRect();
    return {p.width, p.height};
}

Rect RectTransform::rect() const {
    // In a parent 400 wide, anchors 0 and 1 with a size delta of -20 give a width of 380; a pivot
    // of 0.5 then puts the left edge at -190.
    const Vector2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect p = ParentRect();
    // The pivot picks the point between the two anchors: anchors 0 and 1 with pivot 0.25, in a
    // parent from -200 to 200, refer to x = -100.
    const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return Vector2{p.x, p.y} + Vector2{p.width, p.height} * anchor;
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2(1) - pivot_); }
void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, raising the
    // offset by 10 cuts the size by 10 and shifts the position by 5, which cancel out in
    // offsetMax.
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vector2(1) - pivot_);
    Relayout();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    Relayout();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}
std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = TransformPoint(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = axis == Axis::Horizontal ? 0 : 1;
    Vector2 sd = sizeDelta_;
    // Solves the size formula of rect() for the size delta: a size of 250 with anchors 0 and 0.5
    // in a parent 400 wide needs a delta of 50.
    sd[a] = size - ParentSize()[a] * (anchorMax_[a] - anchorMin_[a]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin_[a] = anchor;
    anchorMax_[a] = anchor;
    sizeDelta_[a] = size;
    // Measured to the pivot: an inset of 10 from the right with size 100 and pivot 0.5 gives -60,
    // as the right edge then lies at -10.
    anchoredPosition_[a] = fromEnd ? -inset - size * (1 - pivot_[a]) : inset + size * pivot_[a];
    Relayout();
}

void RectTransform::ApplyLocalPosition() {
    Vector3 p = localPosition();
    const Vector2 xy = AnchorReference() + anchoredPosition_;
    p.x = xy.x;
    p.y = xy.y;
    // Recorded before the early return, so a position that already fits is also known as derived
    // from the layout.
    appliedLocal_ = p;
    if (p == localPosition()) return;
    applying_ = true;
    SetLocalPosition(p);
    applying_ = false;
}

void RectTransform::RelayoutChildren() {
    for (engine::Transform* child : children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Relayout();
}

void RectTransform::SizeChanged() {
    if (auto* obj = sceneObject())
        for (auto* g : obj->GetComponents<Graphic>()) g->SetVerticesDirty();
}

void RectTransform::Relayout() {
    ApplyLocalPosition();
    SizeChanged();
    RelayoutChildren();
}

void RectTransform::OnTransformChanged() {
    if (applying_) return;
    // Someone set the local (or world) position directly: the anchored position follows.
    const Vector3 p = localPosition();
    // This is the position the layout itself produced, so the anchored position already agrees
    // with it.
    if (p == appliedLocal_) return;
    appliedLocal_ = p;
    anchoredPosition_ = Vector2{p.x, p.y} - AnchorReference();
}

void RectTransform::OnParentChanged() {
    if (!parentChangeKeptWorld()) {
        // Moved without keeping the world position: the layout values stay, the position follows.
        Relayout();
        return;
    }
    // The world position was kept, so the local position leads and the anchored position is
    // measured anew against the new parent. Stretched anchors may still change the size, hence the
    // updates below.
    appliedLocal_ = localPosition();
    anchoredPosition_ = Vector2{appliedLocal_.x, appliedLocal_.y} - AnchorReference();
    SizeChanged();
    RelayoutChildren();
}

void RectTransform::CopyFrom(const engine::Transform& other) {
    engine::Transform::CopyFrom(other);
    appliedLocal_ = localPosition();
    // Stands only when the source has no layout of its own; a rect transform's anchored position
    // replaces it below.
    anchoredPosition_ = Vector2{appliedLocal_.x, appliedLocal_.y};
    if (auto* rt = dynamic_cast<const RectTransform*>(&other)) {
        anchorMin_ = rt->anchorMin_;
        anchorMax_ = rt->anchorMax_;
        pivot_ = rt->pivot_;
        sizeDelta_ = rt->sizeDelta_;
        anchoredPosition_ = rt->anchoredPosition_;
    }
}

RectTransform* EnsureRectTransform(engine::SceneObject* obj) {
    if (!obj) return nullptr;
    if (auto* rt = dynamic_cast<RectTransform*>(&obj->transform())) return rt;
    auto* rt = obj->ReplaceTransform<RectTransform>();
    // The parent was attached after the copy: take the position as it is now.
    const Vector3 p = rt->localPosition();
    // Writing p alone could match appliedLocal_ and be skipped by OnTransformChanged. Moving one
    // unit away and back makes it derive the anchored position from p under the present parent.
    rt->SetLocalPosition(p + Vector3(1, 0, 0));
    rt->SetLocalPosition(p);
    return rt;
}

}  // namespace platform::uikit
