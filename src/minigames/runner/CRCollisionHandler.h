#pragma once
#include "core/events/Delegate.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/TriggerReceiver.h"

namespace CR {

class Entity;

// The trigger relay of an entity: reports contacts with other relays whose tag matches its
// mask (bitwise AND of the raw numbers) to the entity's scripts.
class CollisionHandler : public platform::engine::Component, public platform::engine::TriggerReceiver {
public:
    using ContactAct = Delegate<int, int>;

    platform::engine::Ref<platform::engine::Collider> mCollider;
    platform::engine::Ref<CR::Entity> mEntity;
    int mID = 0;
    int mTag = 0;
    int mCollideTags = 0;
    ContactAct mTriggerEnterAct;
    ContactAct mTriggerExitAct;

    CR::Entity* Entity() const { return mEntity.Get(); }
    int ID() const { return mID; }
    int Tag() const { return mTag; }
    void SetEntity(CR::Entity* entity, int id, int tag);
    void SetCollideData(int collideTags, ContactAct enter, ContactAct exit);
    void ClearCollideData() { SetCollideData(0, nullptr, nullptr); }

    void Awake() override;
    void OnTriggerEnter(platform::engine::Collider& other) override { Report(other, mTriggerEnterAct); }
    void OnTriggerExit(platform::engine::Collider& other) override { Report(other, mTriggerExitAct); }

private:
    void Report(platform::engine::Collider& other, const ContactAct& act) const;
};

}  // namespace CR
