/*
 * Carries a transform over the ground in a straight line. SetData fixes the direction and flat
 * distance once; each Tick then uses up speed times frame time of that distance, and the last one
 * snaps to the destination through Arrive. The entity must be set before SetData, which takes the
 * transform from it.
 */
#include "minigames/maze/PMMoveBehavior.h"

#include <glm/geometric.hpp>

#include "minigames/maze/PMEntity.h"

namespace PM {

using platform::engine::Transform;
using platform::engine::Vector3;

void MoveBehavior::SetData(const Vector3& dest, float speed, OnFinishCallback onFinish, bool local, bool moveParent) {
    PM::Entity* entity = Entity();
    Transform* moved = nullptr;
    if (entity) moved = moveParent ? entity->transform().parent() : &entity->transform();
    m_Trans = moved;
    m_vDest = dest;
    m_fSpeed = speed;
    m_onFinish = std::move(onFinish);
    m_bLocal = local;
    const Vector3 from = moved ? (local ? moved->localPosition() : moved->position()) : dest;
    Vector3 offset = dest - from;
    offset.y = 0;
    m_fDist = glm::length(offset);
    m_vDir = m_fDist > 0 ? offset / m_fDist : Vector3(0, 0, 0);
}

bool MoveBehavior::Tick(float dt) {
    Transform* t = m_Trans.Get();
    if (!Entity() || !t) return true;
    const float step = m_fSpeed * dt;
    // With 0.15 left and a step of 0.2 the move arrives instead of overshooting.
    if (m_fDist <= step) {
        Arrive(*t);
        return true;
    }
    m_fDist -= step;
    if (m_bLocal) t->SetLocalPosition(t->localPosition() + step * m_vDir);
    else t->SetPosition(t->position() + step * m_vDir);
    return false;
}

void MoveBehavior::Arrive(Transform& t) const {
    const float height = t.position().y;
    if (m_bLocal) {
        t.SetLocalPosition(m_vDest);
        // Setting the local point may have changed the world height, so the saved one is put back.
        Vector3 world = t.position();
        world.y = height;
        t.SetPosition(world);
    } else {
        t.SetPosition({m_vDest.x, height, m_vDest.z});
    }
}

}  // namespace PM
