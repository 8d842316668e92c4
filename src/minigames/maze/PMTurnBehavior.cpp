#include "minigames/maze/PMTurnBehavior.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "minigames/maze/PMEntity.h"
#include "platform/engine/math/LookRotation.h"

namespace PM {

using platform::engine::Quaternion;
using platform::engine::Transform;
using platform::engine::Vector3;

namespace {

Vector3 GroundUnit(Vector3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector3(0, 0, 0);
}

float AngleDegrees(const Vector3& a, const Vector3& b) {
    const float denominator = glm::length(a) * glm::length(b);
    if (denominator < 1e-15f) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)));
}

// Spherical interpolation of two unit directions; opposite ones turn about the up axis.
Vector3 SlerpUnit(const Vector3& from, const Vector3& to, float t) {
    const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    if (angle < 1e-6f) return to;
    Vector3 axis = glm::cross(from, to);
    if (glm::length(axis) < 1e-6f) axis = platform::engine::math::up;
    return glm::angleAxis(angle * t, glm::normalize(axis)) * from;
}

void SetForward(Transform& t, const Vector3& forward) {
    if (glm::length(forward) < 1e-6f) return;
    const Vector3 unit = glm::normalize(forward);
    // Straight up or down has no heading: turn the current rotation onto it instead.
    if (glm::length(glm::cross(unit, platform::engine::math::up)) < 1e-6f) {
        t.SetRotation(glm::rotation(t.forward(), unit) * t.rotation());
        return;
    }
    t.SetRotation(Game::LookRotation(unit));
}

// The ground direction carried at the current forward's height.
Vector3 AtHeightOf(const Vector3& ground, const Vector3& currentForward) {
    const float a = std::clamp(currentForward.y, -1.0f, 1.0f);
    Vector3 forward = ground * std::sqrt(1 - a * a);
    forward.y = a;
    return forward;
}

}  // namespace

void TurnBehavior::SetData(const Vector3& dir, float speed, OnFinishCallback onFinish) {
    PM::Entity* entity = Entity();
    Transform* turned = entity ? &entity->transform() : nullptr;
    m_Trans = turned;
    m_onFinish = std::move(onFinish);
    _destdir = GroundUnit(dir);
    _startdir = turned ? GroundUnit(turned->forward()) : _destdir;
    // A speed that is not positive would never end the turn: it completes at once instead.
    const float angle = AngleDegrees(_startdir, _destdir);
    _totaltime = speed > 0 && std::isfinite(speed) ? angle / speed : 0;
    _timepassed = 0;
}

bool TurnBehavior::Tick(float dt) {
    Transform* t = m_Trans.Get();
    if (!Entity() || !t) return true;
    _timepassed += dt;
    if (_timepassed < _totaltime) {
        SetForward(*t, AtHeightOf(SlerpUnit(_startdir, _destdir, _timepassed / _totaltime), t->forward()));
        return false;
    }
    if (glm::length(_destdir) < 1e-6f) return true;
    SetForward(*t, AtHeightOf(_destdir, t->forward()));
    return true;
}

}  // namespace PM
