/*
 * Moves the simulated bodies and tells trigger receivers which overlaps began or ended. Each step
 * first changes the transforms, pulling bodies by their springs and then parting their solid round
 * colliders, and only then looks for overlaps, so the reports reflect the positions after the
 * move. ShapeOf reduces a collider to a swept segment or a box, and the Overlap overloads compare
 * these in pairs. The pairs found are compared with contacts_, which is kept from one step to the
 * next, and the differences go out through Send.
 */
#include "platform/engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>
#include <vector>

#include "platform/engine/EngineState.h"
#include "platform/engine/animation/Joint.h"
#include "platform/engine/math/ShapeMath.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/scene/TriggerReceiver.h"

namespace platform::engine {

// Fetching the service creates the physics world if there is none yet, so the first body to awake
// starts the simulation.
void Rigidbody::Awake() { PhysicsWorld::Get(); }

namespace {

// A collider in world space: a swept segment (spheres and capsules) or an oriented box.
struct SweptShape {
    Vector3 a, b;
    float radius;
};
// The axes are unit vectors taken from the rotation; scale goes into the half extents instead,
// which ShapeOf keeps from being negative.
struct BoxShape {
    Vector3 centre;
    std::array<Vector3, 3> axes;
    Vector3 half;
};
using WorldShape = std::variant<std::monostate, SweptShape, BoxShape>;

// A sphere becomes a segment with both ends at its centre, so it shares the capsule's code. Other
// kinds, such as planes, give monostate, which overlaps nothing and is left out of the separation.
WorldShape ShapeOf(const Collider& c) {
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        const auto w = capsule->worldShape();
        return SweptShape{w.a, w.b, w.radius};
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        const Vector3 s = glm::abs(c.transform().lossyScale());
        const Vector3 centre = c.transform().TransformPoint(sphere->center);
        return SweptShape{centre, centre, std::abs(sphere->radius) * std::max({s.x, s.y, s.z})};
    }
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        const Transform& t = c.transform();
        const Quaternion r = t.rotation();
        return BoxShape{t.TransformPoint(box->center),
                        {r * math::right, r * math::up, r * math::forward},
                        glm::abs(box->size * t.lossyScale()) * 0.5f};
    }
    return std::monostate{};
}

// Adds up, per box axis, only the part of the offset beyond the half extent, so a point inside
// gives 0. With half extents of 1, a point 4 along one axis and 5 along another is out by 3 and 4,
// a distance of 5.
float PointBoxDistance(const Vector3& p, const BoxShape& box) {
    const Vector3 d = p - box.centre;
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        const float along = glm::dot(d, box.axes[i]);
        const float out = std::abs(along) - box.half[i];
        if (out > 0) sum += out * out;
    }
    return std::sqrt(sum);
}

bool Overlap(const SweptShape& x, const SweptShape& y) {
    Vector3 p, q;
    shape::ClosestBetweenSegments(x.a, x.b, y.a, y.b, p, q);
    const float r = x.radius + y.radius;
    return glm::dot(p - q, p - q) <= r * r;
}

bool Overlap(const SweptShape& s, const BoxShape& box) {
    // The distance to a convex box is convex along the segment: a ternary search finds its least.
    float lo = 0, hi = 1;
    auto at = [&](float t) { return PointBoxDistance(s.a + (s.b - s.a) * t, box); };
    for (int i = 0; i < 40 && hi - lo > 1e-5f; ++i) {
        const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        // On a tie the least lies at or between the two probes, so dropping the part above m2 is
        // still right. Each round keeps two thirds of the range, which falls below 1e-5 after 29
        // rounds.
        if (at(m1) <= at(m2)) hi = m2;
        else lo = m1;
    }
    return at((lo + hi) * 0.5f) <= s.radius;
}

bool Overlap(const BoxShape& x, const BoxShape& y) {
    // Separating axes: the faces of both boxes and the cross products of their edges.
    std::vector<Vector3> axes(x.axes.begin(), x.axes.end());
    axes.insert(axes.end(), y.axes.begin(), y.axes.end());
    for (const auto& u : x.axes)
        for (const auto& v : y.axes) {
            const Vector3 c = glm::cross(u, v);
            // Parallel edges give a cross product near zero, which has no direction to normalise;
            // the face axes already cover that case.
            if (glm::dot(c, c) > 1e-10f) axes.push_back(glm::normalize(c));
        }
    const Vector3 d = y.centre - x.centre;
    for (const auto& axis : axes) {
        float rx = 0, ry = 0;
        for (int i = 0; i < 3; ++i) {
            rx += x.half[i] * std::abs(glm::dot(x.axes[i], axis));
            ry += y.half[i] * std::abs(glm::dot(y.axes[i], axis));
        }
        // One axis on which the centres lie further apart than both projected half extents proves
        // a gap. Boxes that just touch still overlap.
        if (std::abs(glm::dot(d, axis)) > rx + ry) return false;
    }
    return true;
}

// Puts a mixed pair into segment-then-box order, the one form its overload takes. A monostate on
// either side ends in false.
bool Overlap(const WorldShape& x, const WorldShape& y) {
    if (auto* sx = std::get_if<SweptShape>(&x)) {
        if (auto* sy = std::get_if<SweptShape>(&y)) return Overlap(*sx, *sy);
        if (auto* by = std::get_if<BoxShape>(&y)) return Overlap(*sx, *by);
        return false;
    }
    if (auto* bx = std::get_if<BoxShape>(&x)) {
        if (auto* sy = std::get_if<SweptShape>(&y)) return Overlap(*sy, *bx);
        if (auto* by = std::get_if<BoxShape>(&y)) return Overlap(*bx, *by);
    }
    return false;
}

bool Live(const SceneObject& obj) { return !obj.IsDestroying() && obj.activeInHierarchy(); }

std::vector<Collider*> EnabledColliders() {
    std::vector<Collider*> out;
    for (const auto& obj : Engine::Current().objects()) {
        if (!Live(*obj)) continue;
        for (auto* c : obj->GetComponents<Collider>())
            if (c->enabled() && !c->IsDestroyed()) out.push_back(c);
    }
    return out;
}

// Collects the receivers as refs before calling any, since a handler may add or remove components
// or destroy either collider; the receiver's ref and `other` are checked again before each call.
void Send(Collider& to, const Ref<Collider>& other, bool enter) {
    SceneObject* obj = to.sceneObject();
    if (!obj || obj->IsDestroyed()) return;
    std::vector<Ref<Component>> receivers;
    for (const auto& comp : obj->components())
        if (dynamic_cast<TriggerReceiver*>(comp.get())) receivers.emplace_back(comp.get());
    for (auto& ref : receivers) {
        Component* comp = ref.Get();
        if (!comp || !other) continue;
        auto* receiver = dynamic_cast<TriggerReceiver*>(comp);
        if (enter) receiver->OnTriggerEnter(*other);
        else receiver->OnTriggerExit(*other);
    }
}

}  // namespace

void PhysicsWorld::Tick() { Step(Time::deltaTime()); }

void PhysicsWorld::Step(float dt) {
    MoveBodies(dt);
    ReportContacts();
}

// Later bodies see the positions already set for earlier ones, so the order of the objects affects
// the result.
void PhysicsWorld::MoveBodies(float dt) {
    std::vector<Rigidbody*> bodies;
    for (const auto& obj : Engine::Current().objects()) {
        if (!Live(*obj)) continue;
        if (auto* body = obj->GetComponent<Rigidbody>(); body && !body->isKinematic) bodies.push_back(body);
    }
    for (auto* body : bodies) {
        auto* joint = body->sceneObject()->GetComponent<SpringJoint>();
        if (!joint || !joint->enabled() || !joint->connectedBody) continue;
        Transform& t = body->transform();
        const Vector3 target = joint->connectedBody->transform().TransformPoint(joint->connectedAnchor);
        const Vector3 gap = target - t.position();
        const float dist = glm::length(gap);
        // A slack joint pulls nothing, and the test for a tiny distance guards the division below.
        if (dist <= joint->maxDistance || dist < 1e-6f) continue;
        // Closes a share of the excess over maxDistance, capped at all of it so that a stiff
        // spring or a long frame cannot overshoot. With dist 5, maxDistance 1, spring 10 and dt
        // 0.02 the share is 0.2, and the body moves 0.2 of the excess 4, which is 0.8.
        const float share = std::min(1.0f, std::max(0.0f, joint->spring) * dt);
        t.SetPosition(t.position() + gap * ((1 - joint->maxDistance / dist) * share));
    }
    // Solid spheres and capsules of simulated bodies keep apart on the ground plane.
    struct Solid {
        Rigidbody* body;
        const Collider* collider;
    };
    std::vector<Solid> solids;
    for (auto* body : bodies)
        for (auto* c : body->sceneObject()->GetComponents<Collider>())
            if (c->enabled() && !c->isTrigger && std::holds_alternative<SweptShape>(ShapeOf(*c)))
                solids.push_back({body, c});
    // Parting one pair can push a body into a third, so the pairs are gone over repeatedly; a
    // crowd may still overlap after the last pass.
    for (int pass = 0; pass < 10; ++pass) {
        for (size_t i = 0; i < solids.size(); ++i) {
            for (size_t j = i + 1; j < solids.size(); ++j) {
                if (solids[i].body == solids[j].body) continue;
                // Read afresh for each pair, because earlier pushes have moved the transforms.
                const auto x = std::get<SweptShape>(ShapeOf(*solids[i].collider));
                const auto y = std::get<SweptShape>(ShapeOf(*solids[j].collider));
                Vector3 p, q;
                shape::ClosestBetweenSegments(x.a, x.b, y.a, y.b, p, q);
                Vector3 apart = p - q;
                // Only the horizontal distance counts, and the push leaves each body's height
                // alone.
                apart.y = 0;
                const float want = x.radius + y.radius;
                float dist = glm::length(apart);
                if (dist >= want) continue;
                if (dist < 1e-6f) {
                    // Exactly on top of each other: part them along x, in a stable order.
                    apart = Vector3(1, 0, 0);
                    dist = 0;
                } else {
                    apart /= dist;
                }
                // Each body takes half of the missing distance: radii of 0.5 and a distance of 0.6
                // move both by 0.2, in opposite directions.
                const Vector3 push = apart * ((want - dist) * 0.5f);
                Transform& ti = solids[i].body->transform();
                Transform& tj = solids[j].body->transform();
                ti.SetPosition(ti.position() + push);
                tj.SetPosition(tj.position() - push);
            }
        }
    }
}

void PhysicsWorld::ReportContacts() {
    const auto colliders = EnabledColliders();
    std::vector<WorldShape> shapes;
    std::vector<bool> hasBody;
    shapes.reserve(colliders.size());
    for (auto* c : colliders) {
        shapes.push_back(ShapeOf(*c));
        // The body may sit on a parent, and a kinematic one counts too, unlike in MoveBodies.
        hasBody.push_back(c->sceneObject()->GetComponentInParent<Rigidbody>() != nullptr);
    }
    std::map<std::pair<int64_t, int64_t>, Contact> now;
    for (size_t i = 0; i < colliders.size(); ++i) {
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            Collider* a = colliders[i];
            Collider* b = colliders[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            if (!hasBody[i] && !hasBody[j]) continue;
            if (a->sceneObject() == b->sceneObject()) continue;
            if (!Overlap(shapes[i], shapes[j])) continue;
            // Ordering by instance ID gives a pair the same key whichever collider is listed
            // first, so a changed object order is not taken for an end and a new start.
            if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
            now.emplace(std::make_pair(a->GetInstanceID(), b->GetInstanceID()),
                        Contact{Ref<Collider>(a), Ref<Collider>(b)});
        }
    }
    std::vector<Contact> ended, started;
    // A pair also ends when a collider is disabled or its object goes inactive, since it then does
    // not reach `now`.
    for (auto& [key, contact] : contacts_)
        if (!now.count(key)) ended.push_back(contact);
    for (auto& [key, contact] : now)
        if (!contacts_.count(key)) started.push_back(contact);
    // Stored before any handler runs, so a handler that asks for ContactCount sees the current
    // overlaps; `ended` holds copies and does not depend on the old map.
    contacts_ = std::move(now);
    // Receivers may change the scene: every call checks that both colliders still exist.
    for (auto& c : ended) {
        if (c.a && c.b) Send(*c.a, c.b, false);
        if (c.a && c.b) Send(*c.b, c.a, false);
    }
    for (auto& c : started) {
        if (c.a && c.b) Send(*c.a, c.b, true);
        if (c.a && c.b) Send(*c.b, c.a, true);
    }
}

}  // namespace platform::engine
