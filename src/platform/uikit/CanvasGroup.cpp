/*
 * Combines the enabled groups on an object and its ancestors: alphas multiply, so 0.5 under 0.5
 * gives 0.25, and one group switching input off is enough to turn it off.
 */
#include "platform/uikit/CanvasGroup.h"

#include <algorithm>

#include "platform/engine/scene/SceneObject.h"

namespace platform::uikit {

void CanvasGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

CanvasGroup::Effect CanvasGroup::EffectOn(const engine::SceneObject* obj) {
    Effect e;
    for (const engine::Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->sceneObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            e.alpha *= g->alpha();
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Tested after the object's whole group list, so its other groups still count.
        if (stop) break;
    }
    return e;
}

}  // namespace platform::uikit
