#pragma once
#include <memory>

#include "core/events/Delegate.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/tween/Tween.h"

// Small scene-object helpers of the runner and the interface, open to the scripts as extension
// operations.
class CRExtention {
public:
    using Callback = Delegate<>;

    // True when the object is missing or destroyed.
    static bool is_nil(const platform::engine::Object* obj) { return !obj || obj->IsDestroyed(); }
    static void Destroy(platform::engine::SceneObject* obj);
    static platform::engine::SceneObject* FindDirect(platform::engine::SceneObject* obj, const std::string& path);
    // The object's layer and, with allChildren, that of every descendant (depth first).
    static void SetLayer(platform::engine::SceneObject* obj, int layer, bool allChildren);
    static platform::tween::TweenPtr DOLocalRotate(platform::engine::SceneObject* obj, float x, float y, float z,
                                                   float duration, Callback onComplete, int easeType, int rotateMode,
                                                   int loopTimes, int loopType);

    // The component of kind T on the first direct child that has one; the object itself is not searched.
    template <class T>
    static T* GetComponentOnlyInChildren(platform::engine::SceneObject* obj) {
        if (!obj) return nullptr;
        for (auto* child : obj->transform().children())
            if (auto* c = child->sceneObject()->GetComponent<T>()) return c;
        return nullptr;
    }
};
