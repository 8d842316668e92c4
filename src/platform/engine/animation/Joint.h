#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

// Ties its object's body to another body (none: to nothing).
class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    // Where the joint holds, in the connected body's local space.
    Vector3 connectedAnchor{0, 0, 0};

protected:
    Joint() = default;
};

// A spring: beyond maxDistance from the connected anchor the body is pulled back toward it,
// closing the fraction spring x step time of the gap per step (at most all of it).
class SpringJoint : public Joint {
public:
    float spring = 2;
    float maxDistance = 0;

    template <class D>
    static void DescribeFields(D& d) {
        using enum FieldUse;
        d.Field("spring", &SpringJoint::spring, Template | Copy);
        d.Field("maxDistance", &SpringJoint::maxDistance, Template | Copy);
        d.Field("connectedAnchor", &SpringJoint::connectedAnchor, Template | Copy);
        d.Field("connectedBody", &SpringJoint::connectedBody, Template | Copy);
    }
};

}  // namespace platform::engine
