#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Transform.h"

namespace platform::engine {

class Scene;

// A node of a scene: name, tag, layer, own active flag, one transform and its components.
// Made with Create, destroyed with Destroy (deferred to the end of the frame, children first).
class SceneObject : public Object {
public:
    // Creates an object at the root of the engine's active scene.
    static SceneObject* Create(const std::string& name = "GameObject");
    // Destroys an object or a component at the end of the current frame.
    static void Destroy(Object* target);
    static void DestroyImmediate(Object* target);
    // Finds an active object by name among all loaded scenes (root-first search).
    static SceneObject* Find(const std::string& name);
    // Marks a root object so that it survives scene loads.
    static void DontDestroyOnLoad(SceneObject* obj);

    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto comp = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = comp.get();
        Attach(std::move(comp));
        return raw;
    }
    // Adds a component made elsewhere (component registry, templates).
    Component* AddComponentShared(std::shared_ptr<Component> comp) {
        Component* raw = comp.get();
        Attach(std::move(comp));
        return raw;
    }
    // Replaces the transform by another kind (a rect transform), keeping parent, children
    // and the spatial state.
    template <class T>
    T* ReplaceTransform() {
        auto t = std::make_shared<T>();
        T* raw = t.get();
        SwapTransform(std::move(t));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->IsDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->IsDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->sceneObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_.get(); t; t = t->parent())
            if (auto* c = t->sceneObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Engine-internal: recomputes active-in-hierarchy after a parent change.
    void OnParentChanged();

private:
    friend class Engine;
    friend class Scene;
    explicit SceneObject(std::string name);
    void Attach(std::shared_ptr<Component> comp);
    void SwapTransform(std::shared_ptr<Transform> t);
    void RefreshActive(bool parentActive);
    // The one place activeInHierarchy changes: the components keep a copy.
    void SetActiveInHierarchy(bool value) {
        activeInHierarchy_ = value;
        for (auto& c : components_) c->ownerActive_ = value;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->sceneObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    std::shared_ptr<Transform> transform_;
    std::vector<std::shared_ptr<Component>> components_;
    Scene* scene_ = nullptr;
};

}  // namespace platform::engine
