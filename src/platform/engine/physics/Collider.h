#pragma once
#include <optional>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/scene/Component.h"

namespace platform::engine {

// A shape the physics queries hit. Lives in its object's transform space.
class Collider : public Component {
public:
    // Distance along the world ray to the first hit and the world normal there.
    struct Hit {
        float distance = 0;
        Vector3 normal{0, 1, 0};
    };
    virtual std::optional<Hit> IntersectRay(const Ray& worldRay) const = 0;

    // A trigger reports overlaps (TriggerReceiver) instead of pushing bodies apart.
    bool isTrigger = false;

protected:
    Collider() = default;
};

// An oriented box: centre and size in local units.
class BoxCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};
    std::optional<Hit> IntersectRay(const Ray& worldRay) const override;
};

// An unbounded plane through the local origin (plus `center`) with the local `normal` (y up).
class PlaneCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 normal{0, 1, 0};
    std::optional<Hit> IntersectRay(const Ray& worldRay) const override;
};

}  // namespace platform::engine
