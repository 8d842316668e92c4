#pragma once
#include <functional>

#include "minigames/maze/PMBehaviorFinishState.h"
#include "minigames/maze/PMBehaviorType.h"
#include "platform/engine/scene/Ref.h"

namespace PM {

class Entity;

// A pooled timed motion run by an entity. Behaviours are shared objects: the pool, the entity's
// list and the scripts may all hold one.
class Behavior {
public:
    using OnFinishCallback = std::function<void(BehaviorFinishState)>;

    virtual ~Behavior() = default;

    virtual PM::Entity* Entity() const;
    virtual void SetEntity(PM::Entity* entity);
    // True when the motion is done.
    virtual bool Tick(float dt) = 0;
    // The thing it moves is gone: the motion ended without reaching its goal.
    virtual bool TargetLost() const { return false; }
    // Runs when the behaviour is finished, removed (replace false) or replaced (replace true).
    virtual void OnRemoved(bool /*replace*/) {}

    BehaviorType Type() const { return m_Type; }
    const OnFinishCallback& OnFinish() const { return m_onFinish; }
    void SetOnFinish(OnFinishCallback callback) { m_onFinish = std::move(callback); }
    bool IsValid() const { return m_valid; }
    void SetIsValid(bool valid) { m_valid = valid; }

    // Ends this use: invalid, the removal hook, then the callback with `state`. Does nothing
    // when the behaviour is no longer valid, so a use reports at most once.
    void End(BehaviorFinishState state, bool replace);

    platform::engine::Ref<PM::Entity> m_Entity;
    BehaviorType m_Type = BehaviorType::Invalid;
    OnFinishCallback m_onFinish;
    bool m_valid = true;
    bool m_pooled = false;  // held by the pool now; guards against pooling one behaviour twice

protected:
    explicit Behavior(BehaviorType type) : m_Type(type) {}
};

}  // namespace PM
