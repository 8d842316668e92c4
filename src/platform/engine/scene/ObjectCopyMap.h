#pragma once
#include <unordered_map>

#include "platform/engine/scene/Object.h"
#include "platform/engine/scene/Ref.h"

namespace platform::engine {

class SceneObject;

// Where the objects of an original tree went in its copy. A copied component's reference
// into the original tree is turned to the copy of its target; one to anything outside the
// tree stays as it is; one to a part of the tree that was not copied (a component type
// without a copier) becomes none rather than reaching back into the original.
class ObjectCopyMap {
public:
    explicit ObjectCopyMap(const SceneObject& originalRoot) : root_(&originalRoot) {}

    void Add(const Object& original, Object& copy) { copies_[&original] = &copy; }

    template <class T>
    T* Map(T* original) const {
        if (!original) return nullptr;
        const Object& target = *original;
        if (auto it = copies_.find(&target); it != copies_.end()) return dynamic_cast<T*>(it->second);
        return InOriginalTree(target) ? nullptr : original;
    }
    template <class T>
    T* Map(const Ref<T>& original) const {
        return Map(original.Get());
    }

    // Whether an object, or the object a component sits on, is the original root or below it.
    bool InOriginalTree(const Object& target) const;

private:
    const SceneObject* root_;
    std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace platform::engine
