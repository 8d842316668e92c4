#pragma once

namespace platform::engine {

class Collider;

// A component that hears the trigger contacts of colliders on its object (the physics world
// sends): the start and the end of an overlap with another collider.
class TriggerReceiver {
public:
    virtual ~TriggerReceiver() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace platform::engine
