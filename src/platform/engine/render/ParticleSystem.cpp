/*
 * Applies play, stop and time jumps either to one system or to those found through its object.
 */
#include "platform/engine/render/ParticleSystem.h"

#include "platform/engine/scene/SceneObject.h"

namespace platform::engine {

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn fn) {
    // Without an object there is no hierarchy to search, so only this system is handled.
    if (!withChildren || !sceneObject()) {
        fn(*this);
        return;
    }
    for (ParticleSystem* system : sceneObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*system);
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForEach(withChildren, [t, restart](ParticleSystem& system) {
        // Without restart, a system at 2 s given 0.5 moves to 2.5 s.
        system.time_ = restart ? t : system.time_ + t;
        system.playing_ = false;
    });
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.playing_ = true; });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.playing_ = false; });
}

}  // namespace platform::engine
