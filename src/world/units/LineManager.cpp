/*
 * Lays a line object between two map points: the parent is centred and turned along the route, and
 * the first child is stretched to the distance. Colour, length ratio with speed, and phase are
 * then written alike to every vertex.
 */
#include "world/units/LineManager.h"

#include <glm/geometric.hpp>
#include <stdexcept>
#include <vector>

#include "platform/engine/math/LookRotation.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

using platform::engine::Color;
using platform::engine::MeshFilter;
using platform::engine::SceneObject;
using platform::engine::Transform;
using platform::engine::Vector2;

void LineManager::InitLine(SceneObject* line, float startX, float startY, float endX, float endY, const Color& color,
                           float speed) {
    if (!line) throw std::invalid_argument("LineManager: no line object");
    Transform* child = line->transform().childCount() > 0 ? line->transform().GetChild(0) : nullptr;
    MeshFilter* filter = child ? child->sceneObject()->GetComponent<MeshFilter>() : nullptr;
    if (!filter || !filter->sharedMesh) throw std::invalid_argument("LineManager: the line's first child has no mesh");
    platform::engine::Mesh& mesh = *filter->sharedMesh;
    const size_t count = static_cast<size_t>(mesh.vertexCount());

    // Map y becomes z here, while the y of both stored points is left as it was.
    m_start = {startX, m_start.y, startY};
    m_end = {endX, m_end.y, endY};
    mesh.SetColors(std::vector<Color>(count, color));

    Transform& t = line->transform();
    m_position = (m_start + m_end) * 0.5f;
    t.SetLocalPosition(m_position);

    const float worldScaleY = t.lossyScale().y;
    const float length = glm::length(m_end - m_start);
    // Dividing by the parent's scale cancels it out: for a length of 10 under a scale of 2 the
    // child gets 5.
    m_scale = {1, worldScaleY != 0 ? length / worldScaleY : 0.0f, 1};
    child->SetLocalScale(m_scale);

    // Two equal points give a zero direction instead of a division by zero.
    m_direction = length > 0 ? (m_end - m_start) / length : Vector3{0, 0, 0};
    t.SetLocalRotation(Game::LookRotation(m_direction));

    const Vector3 s = child->localScale();
    mesh.SetUVs(1, std::vector<Vector2>(count, Vector2{s.x != 0 ? s.y / s.x : 0.0f, speed}));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Vector2 phase{unit(random_), unit(random_)};
    mesh.SetUVs(2, std::vector<Vector2>(count, phase));
}
