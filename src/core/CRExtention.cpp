#include "core/CRExtention.h"

#include "platform/engine/SceneObject.h"

using platform::engine::SceneObject;

void CRExtention::SetLayer(SceneObject* obj, int layer, bool allChildren) {
    if (!obj) return;
    obj->SetLayer(layer);
    if (!allChildren) return;
    for (auto* child : obj->transform().children()) SetLayer(child->sceneObject(), layer, true);
}
