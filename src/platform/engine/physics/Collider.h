#pragma once
#include <optional>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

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

    // Copies keep the box but not the trigger switch.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("center", &BoxCollider::center, Template | Copy);
        d.Field("size", &BoxCollider::size, Template | Copy);
        d.Field("isTrigger", &BoxCollider::isTrigger, Template);
    }

    std::optional<Hit> IntersectRay(const Ray& worldRay) const override;
};

// An unbounded plane through the local origin (plus `center`) with the local `normal` (y up).
class PlaneCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 normal{0, 1, 0};

    // Copies keep the plane but not the trigger switch (which templates do not set).
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("center", &PlaneCollider::center, Template | Copy);
        d.Field("normal", &PlaneCollider::normal, Template | Copy);
    }

    std::optional<Hit> IntersectRay(const Ray& worldRay) const override;
};

}  // namespace platform::engine
