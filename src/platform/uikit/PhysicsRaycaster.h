#pragma once
#include "platform/engine/scene/Component.h"

namespace platform::uikit {

// A camera's event ray caster for 3D colliders. Held as state: pointer events on scene
// objects go through it only while it is enabled.
class PhysicsRaycaster : public engine::Component {
public:
    // Nothing to set: templates name it bare and copies carry it bare (its 2D kind too).
    template <class D>
    static void DescribeFields(D&) {}
};

}  // namespace platform::uikit
