#pragma once
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/scene/ObjectCopyMap.h"
#include "platform/engine/scene/SceneObject.h"

namespace platform::engine {

// Copies a live scene-object tree, as the engine's instantiate of an object does: the copy is
// named like the original followed by "(Clone)" (its children keep their names), sits at the
// scene root with the original's world placement and the original's own active flag, and its
// components are built while the copy is inactive, so Awake sees the copied fields.
// A component type is copied through its registered copier; one without a copier is left out
// of the copy with a warning (once per type), never copied half. A component keeps its enabled
// flag. References between objects are set once the whole tree exists, so a reference into
// the tree can be turned to the copy of its target (see ObjectCopyMap).
class ObjectCopy {
public:
    template <class T>
    using FieldCopier = std::function<void(const T& from, T& to)>;
    template <class T>
    using ReferenceCopier = std::function<void(const T& from, T& to, const ObjectCopyMap& map)>;

    static SceneObject* Instantiate(const SceneObject& original);

    // How a component type is copied: a new T on the copy, then `copyFields`; once every
    // object and component of the copy is made (still before any Awake), `copyReferences`.
    template <class T>
    static void Register(FieldCopier<T> copyFields = {}, ReferenceCopier<T> copyReferences = {}) {
        Copier copier;
        copier.make = [copyFields](const Component& from, SceneObject& to) -> Component* {
            T* made = to.AddComponent<T>();
            if (copyFields) copyFields(static_cast<const T&>(from), *made);
            return made;
        };
        if (copyReferences)
            copier.references = [copyReferences](const Component& from, Component& to, const ObjectCopyMap& map) {
                copyReferences(static_cast<const T&>(from), static_cast<T&>(to), map);
            };
        Put(typeid(T), std::move(copier));
    }
    // A transform kind other than the plain transform (a rect transform): replaced on the copy,
    // then its spatial state copied.
    template <class T>
    static void RegisterTransformKind() {
        PutTransform(typeid(T),
                     [](const Transform& from, SceneObject& to) { to.ReplaceTransform<T>()->CopyFrom(from); });
    }
    static bool IsRegistered(std::type_index type);

private:
    struct Copier {
        std::function<Component*(const Component&, SceneObject&)> make;
        std::function<void(const Component&, Component&, const ObjectCopyMap&)> references;
    };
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
    // One copy in the making: what went where, and the references still to set.
    struct Copying {
        explicit Copying(const SceneObject& root) : map(root) {}
        struct PendingReferences {
            const Component* from;
            Component* to;
            std::function<void(const Component&, Component&, const ObjectCopyMap&)> copy;
        };
        ObjectCopyMap map;
        std::vector<PendingReferences> pending;
    };
    static SceneObject* CopyTree(const SceneObject& original, Transform* parent, const std::string& name,
                                 Copying& copying);
    static void CopyTransform(const Transform& from, SceneObject& to);
    static void CopyComponent(const Component& from, SceneObject& to, Copying& copying);
};

}  // namespace platform::engine
