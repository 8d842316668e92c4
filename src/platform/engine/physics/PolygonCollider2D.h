#pragma once
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

// A 2D shape given by a closed outline in its object's local x/y plane (moved by offset).
// Kept apart from the box-shaped Collider2D so box queries never read it as a box.
class PolygonCollider2D : public Component {
public:
    Vector2 offset{0, 0};
    // The outline's corners in order; the last joins the first.
    std::vector<Vector2> points;

    template <class D>
    static void DescribeFields(D& d) {
        d.Field("offset", &PolygonCollider2D::offset, FieldUse::Template | FieldUse::Copy);
        d.Field("points", &PolygonCollider2D::points, FieldUse::Template | FieldUse::Copy);
    }

    // Whether the world point's (x, y) lies inside the outline (even-odd rule), seen
    // through this object's transform.
    bool OverlapPoint(Vector2 worldPoint) const;
    // The same test for a point already in the outline's space.
    static bool Contains(const std::vector<Vector2>& outline, Vector2 p);
};

}  // namespace platform::engine
