/*
 * Tests points against a polygon outline by counting the edges crossed by a line running from the
 * point towards +x.
 */
#include "platform/engine/physics/PolygonCollider2D.h"

#include "platform/engine/scene/Transform.h"

namespace platform::engine {

bool PolygonCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const Vector3 local = transform().InverseTransformPoint({worldPoint.x, worldPoint.y, transform().position().z});
    return Contains(points, Vector2{local.x, local.y} - offset);
}

bool PolygonCollider2D::Contains(const std::vector<Vector2>& outline, Vector2 p) {
    bool inside = false;
    const size_t n = outline.size();
    if (n < 3) return false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = outline[i], b = outline[j];
        // Counting a corner at p's height as below gives a shared corner to one side only and
        // rules out dividing by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace platform::engine
