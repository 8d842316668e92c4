/*
 * Answers screen-point picks against scene colliders through a given camera.
 */
#include "minigames/runner/CRUtils.h"

namespace CR {

bool Utils::RaycastSceneCollider(const platform::engine::Vector3& screenPos, platform::engine::Camera* worldCamera,
                                 int layerMask, platform::engine::RaycastHit& hit) {
    // Cleared first, so the early return below leaves no earlier hit behind.
    hit = platform::engine::RaycastHit{};
    if (!worldCamera || worldCamera->IsDestroyed()) return false;
    return platform::engine::Physics::Raycast(worldCamera->ScreenPointToRay(screenPos), hit, 1000.0f, layerMask);
}

}  // namespace CR
