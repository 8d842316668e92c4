#include "platform/engine/scene/ObjectCopyMap.h"

#include "platform/engine/scene/SceneObject.h"

namespace platform::engine {

bool ObjectCopyMap::InOriginalTree(const Object& target) const {
    const SceneObject* obj = dynamic_cast<const SceneObject*>(&target);
    if (!obj)
        if (const auto* component = dynamic_cast<const Component*>(&target)) obj = component->sceneObject();
    for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        if (t->sceneObject() == root_) return true;
    return false;
}

}  // namespace platform::engine
