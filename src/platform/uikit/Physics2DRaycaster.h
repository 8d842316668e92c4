#pragma once
#include "platform/uikit/PhysicsRaycaster.h"

namespace platform::uikit {

// A camera's event ray caster for 2D colliders. Held as state, like its 3D base.
class Physics2DRaycaster : public PhysicsRaycaster {};

}  // namespace platform::uikit
