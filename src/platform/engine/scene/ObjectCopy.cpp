/*
 * Clones a scene object with its subtree in two passes. CopyTree first builds the objects,
 * inactive, while CopyTransform and CopyComponent fill them through copiers looked up by exact
 * runtime type; each original and its copy go into a shared map. Instantiate then runs the queued
 * reference copiers against the complete map, and activates the root last. The copiers live in a
 * process-wide registry guarded by a mutex, which receives the engine's own kinds on first use.
 */
#include "platform/engine/scene/ObjectCopy.h"

#include "platform/engine/EngineLog.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/VideoPlayer.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SortingGroup.h"
#include "platform/engine/templates/FieldList.h"

namespace platform::engine {

namespace {

// The engine's own kinds, registered with the registry itself.
using MakeCopy = std::function<Component*(const Component&, SceneObject&)>;

void RegisterEngineKinds(const std::function<void(std::type_index, MakeCopy)>& add) {
    auto put = [&add]<class T>(std::function<void(const T&, T&)> fields) {
        // The cast relies on the lookup key being the component's exact runtime type. It also
        // means a class derived from T does not use this entry and needs its own.
        add(typeid(T), [fields](const Component& from, SceneObject& to) -> Component* {
            T* made = to.AddComponent<T>();
            fields(static_cast<const T&>(from), *made);
            return made;
        });
    };
    // Kinds whose fields are described: copied as the description says.
    auto described = [&add]<class T>(const char* typeName) {
        // The description is built once, at registration, and the copier keeps it for later
        // copies.
        auto fields = FieldList<T>::Describe(typeName, {});
        add(typeid(T), [fields](const Component& from, SceneObject& to) -> Component* {
            T* made = to.AddComponent<T>();
            fields->CopyValues(from, *made);
            return made;
        });
    };
    described.operator()<BoxCollider>("BoxCollider");
    described.operator()<PlaneCollider>("PlaneCollider");
    described.operator()<Camera>("Camera");
    // Carries the sorting values only; the property block stays behind.
    put.operator()<Renderer>([](const Renderer& a, Renderer& b) {
        b.sortingLayerID = a.sortingLayerID;
        b.sortingOrder = a.sortingOrder;
    });
    put.operator()<SortingGroup>([](const SortingGroup& a, SortingGroup& b) {
        b.sortingLayerID = a.sortingLayerID;
        b.sortingOrder = a.sortingOrder;
    });
    put.operator()<Animation>([](const Animation& a, Animation& b) { b.CopyClipsFrom(a); });
    put.operator()<Animator>([](const Animator& a, Animator& b) {
        b.SetUpdateMode(a.updateMode());
        b.SetRuntimeAnimatorController(a.runtimeAnimatorController());
    });
    put.operator()<VideoPlayer>([](const VideoPlayer& a, VideoPlayer& b) {
        b.url = a.url;
        b.length = a.length;
        b.isLooping = a.isLooping;
    });
}

}  // namespace

ObjectCopy::Registry& ObjectCopy::registry() {
    static Registry r;
    static std::once_flag engineKinds;
    // Runs before the first caller gets the registry, so a later Put for an engine kind replaces
    // the entry made here. The lambda uses `r` directly because calling registry() again inside
    // call_once would deadlock.
    std::call_once(engineKinds, [] {
        RegisterEngineKinds([](std::type_index type, MakeCopy make) { r.copiers[type].make = std::move(make); });
    });
    return r;
}

void ObjectCopy::Put(std::type_index type, Copier copier) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Replaces the whole entry, both `make` and `references`; the last registration of a type
    // wins.
    r.copiers[type] = std::move(copier);
}

void ObjectCopy::PutTransform(std::type_index type, TransformCopier copier) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.transforms[type] = std::move(copier);
}

bool ObjectCopy::IsRegistered(std::type_index type) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.copiers.count(type) != 0 || r.transforms.count(type) != 0;
}

SceneObject* ObjectCopy::Instantiate(const SceneObject& original) {
    Copying copying(original);
    SceneObject* copy = CopyTree(original, nullptr, original.name() + "(Clone)", copying);
    // Waits for the whole tree, since a component may refer to an object that is copied after it.
    for (const auto& p : copying.pending) p.copy(*p.from, *p.to, copying.map);
    // The copy has no parent even if the original has one, so position and rotation are assigned
    // from the original explicitly.
    copy->transform().SetPosition(original.transform().position());
    copy->transform().SetRotation(original.transform().rotation());
    // Activation comes last so that Awake and OnEnable find fields and references already in
    // place.
    copy->SetActive(original.activeSelf());
    return copy;
}

SceneObject* ObjectCopy::CopyTree(const SceneObject& original, Transform* parent, const std::string& name,
                                  Copying& copying) {
    SceneObject* copy = SceneObject::Create(name);
    // Must precede adding components, or their life-cycle hooks could run on half-copied objects.
    copy->SetActive(false);
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    CopyTransform(original.transform(), *copy);
    if (parent) {
        copy->transform().SetParent(parent, false);
        // Copied again after parenting, so the child ends with the original's values whatever
        // SetParent did to them.
        copy->transform().CopyFrom(original.transform());
    }
    // Object and transform are mapped separately because a reference may point to either.
    copying.map.Add(original, *copy);
    copying.map.Add(original.transform(), copy->transform());
    for (const auto& c : original.components()) {
        // The transform was handled above, and a component already being destroyed is not carried
        // into the copy.
        if (c->IsDestroying() || dynamic_cast<const Transform*>(c.get())) continue;
        CopyComponent(*c, *copy, copying);
    }
    for (Transform* child : original.transform().children()) {
        const SceneObject& childObj = *child->sceneObject();
        if (childObj.IsDestroying()) continue;
        // Children keep their plain names: "Tree" becomes "Tree(Clone)" but its child "Leaf" stays
        // "Leaf".
        SceneObject* made = CopyTree(childObj, &copy->transform(), childObj.name(), copying);
        // The root is still inactive here, so an active child does not yet become active in the
        // hierarchy.
        made->SetActive(childObj.activeSelf());
    }
    return copy;
}

void ObjectCopy::CopyTransform(const Transform& from, SceneObject& to) {
    std::type_index kind = typeid(from);
    if (kind != std::type_index(typeid(Transform))) {
        TransformCopier copier;
        {
            auto& r = registry();
            std::lock_guard lock(r.mutex);
            // The copier is taken out under the lock and called after it is released, so a copier
            // that uses the registry does not meet a lock its own thread holds.
            if (auto it = r.transforms.find(kind); it != r.transforms.end()) copier = it->second;
        }
        if (copier) {
            copier(from, to);
            return;
        }
    }
    to.transform().CopyFrom(from);
}

void ObjectCopy::CopyComponent(const Component& from, SceneObject& to, Copying& copying) {
    std::type_index kind = typeid(from);
    Copier copier;
    // Becomes true only when the insert into `warned` is new, so an unregistered kind is reported
    // once however many copies are made.
    bool warn = false;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        if (auto it = r.copiers.find(kind); it != r.copiers.end()) copier = it->second;
        else warn = r.warned.insert(kind).second;
    }
    if (copier.make) {
        Component* made = copier.make(from, to);
        // The new owner is inactive, so this stores the flag without calling OnEnable or
        // OnDisable.
        made->SetEnabled(from.enabled());
        copying.map.Add(from, *made);
        // Queues raw pointers to both components, which must stay alive until Instantiate has run
        // the reference pass.
        if (copier.references) copying.pending.push_back({&from, made, copier.references});
    } else if (warn) {
        EngineLog::Warning(std::string("Instantiate: a component of type ") + kind.name() +
                           " has no copier and is left out of copies");
    }
}

}  // namespace platform::engine
