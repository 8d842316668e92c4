#pragma once
#include <array>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::uikit {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// A transform laid out in its parent rectangle. Anchors, pivot, size delta and anchored
// position are the truth; the rectangle, the offsets and the local position follow from
// them and from the parent's rectangle, so resizing a parent moves and resizes its children.
class RectTransform : public engine::Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    // Copies carry the layout with the rest of the transform (CopyFrom).
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin, Template | Copy);
        d.Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax, Template | Copy);
        d.Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot, Template | Copy);
        d.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta, Template | Copy);
        d.Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition,
                   Template | Copy);
    }

    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& v);

    // Local rectangle around the pivot: x, y = lower-left corner relative to the pivot.
    Rect rect() const;
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // Makes the size along one axis `size` with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Size of the parent rectangle (zero without a parent rect transform).
    Vector2 ParentSize() const;
    // Recomputes the local position (and the children) from the truth.
    void Relayout();

    void OnTransformChanged() override;
    void OnParentChanged() override;
    void CopyFrom(const engine::Transform& other) override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    void ApplyLocalPosition();
    void RelayoutChildren();
    void SizeChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_{0, 0};
    Vector3 appliedLocal_{0, 0, 0};  // the local position last derived from the truth
    bool applying_ = false;
};

// The rect transform of an object, replacing a plain transform when it has none.
RectTransform* EnsureRectTransform(engine::SceneObject* obj);

}  // namespace platform::uikit
