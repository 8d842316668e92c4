#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/scene/Object.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Routine.h"

namespace platform::engine {

class SceneObject;
class Transform;

// A behaviour attached to a scene object. The engine calls the life-cycle hooks in this
// order: Awake (first time the object is active in the hierarchy), OnEnable, Start (before
// the first Update, in the frame after it was added), then Update / LateUpdate /
// FixedUpdate every frame while enabled and active, OnDisable, and OnDestroy.
class Component : public Object {
public:
    ~Component() override = default;

    SceneObject* sceneObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty per-frame hooks tell the engine that this class needs no more calls of them,
    // so components without an Update cost nothing per frame. An override must not call them.
    virtual void Update() { frameHooks_ &= ~kHookUpdate; }
    virtual void LateUpdate() { frameHooks_ &= ~kHookLateUpdate; }
    virtual void FixedUpdate() { frameHooks_ &= ~kHookFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Starts a routine owned by this component; its first step runs inside this call. The
    // routine stops when the component is destroyed or its object deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable yet
    bool ownerActive_ = true;      // the owner's activeInHierarchy, kept here for the frame passes
    int64_t addedFrame_ = 0;
    static constexpr uint8_t kHookUpdate = 1, kHookLateUpdate = 2, kHookFixedUpdate = 4, kHookAll = 7;
    uint8_t frameHooks_ = kHookAll;
};

}  // namespace platform::engine
