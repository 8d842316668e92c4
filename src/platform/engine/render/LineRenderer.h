#pragma once
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Renderer.h"

namespace platform::engine {

// A polyline through its points, in world space or in its object's local space.
class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};

    // Set by code only: templates name the type bare and copies leave it out.
    template <class D>
    static void DescribeFields(D&) {}

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with points at the origin or drops the last ones.
    void SetPositionCount(int count) {
        positions_.resize(count > 0 ? static_cast<size_t>(count) : 0, Vector3(0, 0, 0));
    }
    // Ignored for an index outside 0..positionCount − 1.
    void SetPosition(int index, const Vector3& position) {
        if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
    }
    // (0, 0, 0) for an index outside the points.
    Vector3 GetPosition(int index) const {
        return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3(0, 0, 0);
    }
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }

private:
    std::vector<Vector3> positions_;
};

}  // namespace platform::engine
