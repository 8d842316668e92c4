#include "platform/engine/scene/SceneObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/Scene.h"

namespace platform::engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(const std::string& name) {
    auto& engine = Engine::Current();
    std::shared_ptr<SceneObject> obj(new SceneObject(name));
    obj->scene_ = engine.activeScene();
    obj->transform_ = std::make_shared<Transform>();
    obj->transform_->owner_ = obj.get();
    obj->components_.push_back(obj->transform_);
    SceneObject* raw = obj.get();
    engine.Register(std::move(obj));
    return raw;
}

void SceneObject::Destroy(Object* target) {
    if (target && Engine::HasCurrent()) Engine::Current().QueueDestroy(target);
}

void SceneObject::DestroyImmediate(Object* target) {
    if (target && Engine::HasCurrent()) Engine::Current().DestroyNow(target);
}

SceneObject* SceneObject::Find(const std::string& name) {
    for (const auto& obj : Engine::Current().objects())
        if (!obj->IsDestroying() && obj->activeInHierarchy() && obj->name() == name) return obj.get();
    return nullptr;
}

void SceneObject::DontDestroyOnLoad(SceneObject* obj) {
    if (!obj) return;
    Transform* root = obj->transform().root();
    auto* persistent = Engine::Current().persistentScene();
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->sceneObject()->scene_ = persistent;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

void SceneObject::Attach(std::shared_ptr<Component> comp) {
    comp->owner_ = this;
    comp->ownerActive_ = activeInHierarchy_;
    Component* raw = comp.get();
    components_.push_back(std::move(comp));
    Engine::Current().RegisterComponent(raw);
    if (!activeInHierarchy_) return;
    try {
        raw->awoken_ = true;
        raw->Awake();
        if (raw->enabled_ && !raw->IsDestroying()) {
            raw->onEnableCalled_ = true;
            raw->OnEnable();
        }
    } catch (const std::exception& e) {
        EngineLog::Exception(e.what());
    }
}

void SceneObject::SwapTransform(std::shared_ptr<Transform> t) {
    Transform* old = transform_.get();
    t->owner_ = this;
    t->ownerActive_ = activeInHierarchy_;
    t->CopyFrom(*old);
    Transform* parent = old->parent();
    const int sibling = old->GetSiblingIndex();
    std::vector<Transform*> children = old->children();
    old->DetachFromParent();
    t->parent_ = parent;
    if (parent) parent->children_.insert(parent->children_.begin() + sibling, t.get());
    for (Transform* c : children) c->parent_ = t.get();
    t->children_ = std::move(children);
    old->children_.clear();
    components_[0] = t;
    old->destroyed_ = true;
    transform_ = std::move(t);  // transforms have no frame hooks: never in the engine's list
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* parent = transform_->parent();
    RefreshActive(parent ? parent->sceneObject()->activeInHierarchy() : true);
}

void SceneObject::OnParentChanged() {
    Transform* parent = transform_->parent();
    RefreshActive(parent ? parent->sceneObject()->activeInHierarchy() : true);
    if (parent) {
        // A child follows its parent's scene (for survival across scene loads).
        std::vector<Transform*> stack{transform_.get()};
        Scene* s = parent->sceneObject()->scene_;
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->sceneObject()->scene_ = s;
            for (Transform* c : t->children()) stack.push_back(c);
        }
    }
}

void SceneObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !IsDestroying();
    if (now != activeInHierarchy_) {
        SetActiveInHierarchy(now);
        // Snapshot: a hook may add components.
        std::vector<std::shared_ptr<Component>> comps = components_;
        for (auto& c : comps) {
            if (c->IsDestroying()) continue;
            try {
                if (now) {
                    if (!c->awoken_) {
                        c->awoken_ = true;
                        c->Awake();
                    }
                    if (c->enabled_ && !c->onEnableCalled_) {
                        c->onEnableCalled_ = true;
                        c->OnEnable();
                    }
                } else if (c->onEnableCalled_) {
                    c->onEnableCalled_ = false;
                    c->OnDisable();
                    Engine::Current().StopRoutinesOf(c.get());
                }
            } catch (const std::exception& e) {
                EngineLog::Exception(e.what());
            }
        }
    }
    std::vector<Transform*> children = transform_->children();
    for (Transform* child : children) child->sceneObject()->RefreshActive(activeInHierarchy_);
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> out;
    for (const auto& obj : Engine::Current().objects())
        if (obj->scene() == this && !obj->transform().parent() && !obj->IsDestroying()) out.push_back(obj.get());
    return out;
}

}  // namespace platform::engine
