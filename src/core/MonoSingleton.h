#pragma once
#include <typeinfo>

#include "core/MonoSingletonRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"

// Base of the managers that are components of a scene object. Main thread only.
//
// Instance(): the registered live instance; none after the quit step; otherwise the first
// active T in the loaded scenes; otherwise a new object named after T (no namespace) with a
// T added, registered and parented under the global root (MonoSingletonRoot).
//
// Engine steps of the base and how a class replaces them (the replaced base step then does
// not run):
//   creation    = Awake():             registers this when nothing is registered yet.
//                                      Own creation step: override Awake() without calling
//                                      MonoSingleton::Awake(); Instance() still registers
//                                      the component it adds.
//   destruction = OnDestroy():         calls Dispose(); the registration stays (a destroyed
//                                      component counts as absent). Own destruction step:
//                                      override OnDestroy() without calling the base.
//   quit        = OnApplicationQuit(): when an instance is registered, clears it and sets
//                                      the quit mark. Own quit step: override
//                                      OnApplicationQuit() without calling the base.
// Startup, Init and Dispose are empty here; the base never calls Startup or Init itself.
template <class T>
class MonoSingleton : public platform::engine::Component {
public:
    static T* Instance() {
        if (T* live = mInstance.Get()) return live;
        if (_applicationQuit) return nullptr;
        if (T* placed = FindPlaced()) {
            Register(placed);
            return placed;
        }
        return Create();
    }

    virtual void Startup() {}
    void Awake() override {
        if (!mInstance.Get()) Register(static_cast<T*>(this));
    }
    void OnDestroy() override { Dispose(); }
    virtual void Init() {}
    virtual void Dispose() {}
    void OnApplicationQuit() override {
        if (mInstance.Get()) {
            mInstance = nullptr;
            _applicationQuit = true;
        }
    }

    static bool applicationQuit() { return _applicationQuit; }
    // Forgets the registration and the quit mark: at the end of the engine they were made
    // under (a new run starts before its quit), and in tests that keep one engine.
    static void ResetForTests() {
        mInstance = nullptr;
        _applicationQuit = false;
    }

protected:
    MonoSingleton() = default;

    static inline platform::engine::Ref<T> mInstance;
    static inline bool _applicationQuit = false;

private:
    static void Register(T* instance) {
        mInstance = instance;
        if (registeredWith_ == &platform::engine::Engine::Current()) return;
        registeredWith_ = &platform::engine::Engine::Current();
        platform::engine::Engine::Current().AtEnd([] {
            ResetForTests();
            registeredWith_ = nullptr;
        });
    }
    // The engine whose end forgets the registration, so one engine gets one reset per type.
    static inline const platform::engine::Engine* registeredWith_ = nullptr;

    static T* FindPlaced() {
        for (const auto& obj : platform::engine::Engine::Current().objects()) {
            if (obj->IsDestroying() || !obj->activeInHierarchy()) continue;
            if (T* found = obj->template GetComponent<T>()) return found;
        }
        return nullptr;
    }

    static T* Create() {
        using platform::engine::SceneObject;
        SceneObject* obj = SceneObject::Create(MonoSingletonRoot::ShortTypeName(typeid(T).name()));
        T* created = obj->template AddComponent<T>();
        Register(created);
        platform::engine::Transform* root = MonoSingletonRoot::Get();
        if (root && root != &obj->transform()) obj->transform().SetParent(root, false);
        else SceneObject::DontDestroyOnLoad(obj);
        return created;
    }
};
