#pragma once
#include <vector>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace platform::engine {

// Layer changes over an object and, optionally, everything below it (walked without
// recursion, so a deep tree costs no stack).
struct SceneLayers {
    static void SetLayer(SceneObject* obj, int layer, bool allChildren) {
        if (!obj || obj->IsDestroyed()) return;
        if (!allChildren) {
            obj->SetLayer(layer);
            return;
        }
        std::vector<Transform*> pending{&obj->transform()};
        while (!pending.empty()) {
            Transform* node = pending.back();
            pending.pop_back();
            node->sceneObject()->SetLayer(layer);
            for (Transform* child : node->children()) pending.push_back(child);
        }
    }
};

}  // namespace platform::engine
