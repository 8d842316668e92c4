/*
 * Finds the nearest enabled collider a ray meets by testing each live object on the wanted layers
 * and narrowing the reach with each hit.
 */
#include "platform/engine/physics/Physics.h"

#include "platform/engine/Engine.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/SceneObject.h"

namespace platform::engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    hit = RaycastHit{};
    // Written this way, the test also rejects a NaN distance.
    if (!Engine::HasCurrent() || !(maxDistance >= 0)) return false;
    bool found = false;
    float best = maxDistance;
    for (const auto& obj : Engine::Current().objects()) {
        if (obj->IsDestroying() || !obj->activeInHierarchy()) continue;
        const int layer = obj->layer();
        // The range check comes first because shifting by a negative or too large count is
        // undefined.
        if (layer < 0 || layer > 31 || (layerMask & (1 << layer)) == 0) continue;
        for (auto* collider : obj->GetComponents<Collider>()) {
            if (!collider->enabled()) continue;
            const auto h = collider->IntersectRay(ray);
            // At equal distance the later collider wins, and a hit at exactly maxDistance counts.
            if (!h || h->distance > best) continue;
            best = h->distance;
            hit = RaycastHit{ray.GetPoint(h->distance), h->normal, h->distance, collider};
            found = true;
        }
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask);
}

}  // namespace platform::engine
