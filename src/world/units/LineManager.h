#pragma once
#include <random>

#include "core/Singleton.h"
#include "platform/engine/math/MathTypes.h"

namespace platform::engine {
class SceneObject;
}

// Shapes a route-line object between two map points: the first child's mesh is stretched to
// the distance and carries the colour, the length with the flow speed, and a random phase.
class LineManager : public Singleton<LineManager> {
public:
    using Vector3 = platform::engine::Vector3;

    // Throws std::invalid_argument when the object has no child with a mesh.
    void InitLine(platform::engine::SceneObject* line, float startX, float startY, float endX, float endY,
                  const platform::engine::Color& color, float speed);

    Vector3 m_start{0, 0, 0};
    Vector3 m_end{0, 0, 0};
    Vector3 m_position{0, 0, 0};
    Vector3 m_scale{0, 0, 0};
    Vector3 m_direction{0, 0, 0};

private:
    std::mt19937 random_{std::random_device{}()};
};
