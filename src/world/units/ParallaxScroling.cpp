/*
 * Shifts a layer on each reported camera move, scaled per axis by Speed.
 */
#include "world/units/ParallaxScroling.h"

#include "core/events/CSEventManager.h"
#include "platform/engine/scene/Transform.h"

void ParallaxScroling::Start() {
    CSEventManager::AddListener(CSEventType::CityCameraMoveDistance,
                                Delegate<Vector3>::Bind(this, &ParallaxScroling::OnCameraMoveDistance));
    listening_ = true;
}

void ParallaxScroling::OnDestroy() {
    // Without a Start there is no listener to remove.
    if (!listening_) return;
    CSEventManager::RemoveListener(CSEventType::CityCameraMoveDistance,
                                   Delegate<Vector3>::Bind(this, &ParallaxScroling::OnCameraMoveDistance));
    listening_ = false;
}

void ParallaxScroling::OnCameraMoveDistance(Vector3 distance) {
    // With the default Speed a move of (10, 10, 0) gives a step of (-0.7, 0.9, 0).
    const Vector3 step{distance.x * Speed.x, distance.y * Speed.y, distance.z * Speed.z};
    platform::engine::Transform& t = transform();
    t.Translate(t.localRotation() * step);
}
