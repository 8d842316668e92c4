#pragma once
#include "platform/engine/math/MathTypes.h"

namespace platform::engine {

// An axis-aligned box by centre and size. A negative size component is kept as given: min and
// max then swap on that axis (min = centre − size / 2), which map code relies on.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 size{0, 0, 0};

    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& s) : center(c), size(s) {}

    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace platform::engine
