#pragma once
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/SceneObject.h"

namespace platform::engine {

// Copies a live scene-object tree, as the engine's instantiate of an object does: the copy is
// named like the original followed by "(Clone)" (its children keep their names), sits at the
// scene root with the original's world placement and the original's own active flag, and its
// components are built while the copy is inactive, so Awake sees the copied fields.
// A component type is copied through its registered copier; one without a copier is left out
// of the copy with a warning (once per type), never copied half.
class ObjectCopy {
public:
    template <class T>
    using FieldCopier = std::function<void(const T& from, T& to)>;

    static SceneObject* Instantiate(const SceneObject& original);

    // How a component type is copied: a new T on the copy, then `copyFields`.
    template <class T>
    static void Register(FieldCopier<T> copyFields = {}) {
        Put(typeid(T), [copyFields](const Component& from, SceneObject& to) {
            T* made = to.AddComponent<T>();
            if (copyFields) copyFields(static_cast<const T&>(from), *made);
        });
    }
    // A transform kind other than the plain transform (a rect transform): replaced on the copy,
    // then its spatial state copied.
    template <class T>
    static void RegisterTransformKind() {
        PutTransform(typeid(T), [](const Transform& from, SceneObject& to) {
            to.ReplaceTransform<T>()->CopyFrom(from);
        });
    }
    static bool IsRegistered(std::type_index type);

private:
    using Copier = std::function<void(const Component&, SceneObject&)>;
    using TransformCopier = std::function<void(const Transform&, SceneObject&)>;
    struct Registry {
        std::mutex mutex;
        std::unordered_map<std::type_index, Copier> copiers;
        std::unordered_map<std::type_index, TransformCopier> transforms;
        std::set<std::type_index> warned;
    };
    static Registry& registry();
    static void Put(std::type_index type, Copier copier);
    static void PutTransform(std::type_index type, TransformCopier copier);
    static SceneObject* CopyTree(const SceneObject& original, Transform* parent, const std::string& name);
    static void CopyTransform(const Transform& from, SceneObject& to);
    static void CopyComponent(const Component& from, SceneObject& to);
};

}  // namespace platform::engine
