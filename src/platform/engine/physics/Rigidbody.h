#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

// A physics body. The physics world moves simulated (non-kinematic) bodies: their joints pull
// them and their solid colliders keep them apart on the ground plane. Gravity, interpolation
// and the detection mode are held as state (the stand-in has no ground to fall on).
class Rigidbody : public Component {
public:
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    Vector3 velocity{0, 0, 0};

    // The velocity is the simulation's.
    template <class D>
    static void DescribeFields(D& d) {
        using enum FieldUse;
        d.Field("mass", &Rigidbody::mass, Authored);
        d.Field("isKinematic", &Rigidbody::isKinematic, Authored);
        d.Field("useGravity", &Rigidbody::useGravity, Authored);
        d.Field("interpolation", &Rigidbody::interpolation, Template | Copy);
        d.Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode, Template | Copy);
    }

    void Awake() override;
};

}  // namespace platform::engine
