#pragma once
#include "platform/engine/scene/Component.h"

namespace platform::uikit {

// A camera's event ray caster for 3D colliders. Held as state: pointer events on scene
// objects go through it only while it is enabled.
class PhysicsRaycaster : public engine::Component {};

}  // namespace platform::uikit
