#pragma once
#include <cstdint>
#include <map>
#include <utility>

#include "platform/engine/EngineService.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/Ref.h"

namespace platform::engine {

// The physics step of one engine, once per frame before the components' Update: moves the
// simulated bodies (joint pull, then separation of their solid colliders), then finds the
// overlaps of enabled colliders where one of the two is a trigger and one has a body, and
// reports each overlap's start once and its end once (TriggerReceiver, on both objects).
// Made on first use by bodies and contact listeners.
class PhysicsWorld {
public:
    static constexpr TickPhase kTickPhase = TickPhase::BeforeUpdate;
    static PhysicsWorld& Get() { return EngineService<PhysicsWorld>::Get(); }

    void Tick();
    // One step over dt seconds (Tick uses the frame time).
    void Step(float dt);
    size_t ContactCount() const { return contacts_.size(); }

private:
    struct Contact {
        Ref<Collider> a;
        Ref<Collider> b;
    };
    void MoveBodies(float dt);
    void ReportContacts();

    std::map<std::pair<int64_t, int64_t>, Contact> contacts_;
};

}  // namespace platform::engine
