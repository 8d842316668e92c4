/*
 * Turns engine trigger contacts into script callbacks: SetEntity gives the relay its id and tag,
 * SetCollideData its mask and callbacks, and Report hands the other relay's id and tag to the
 * matching callback.
 */
#include "minigames/runner/CRCollisionHandler.h"

#include "minigames/runner/CREntity.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/scene/SceneObject.h"

namespace CR {

void CollisionHandler::Awake() {
    mCollider = sceneObject()->GetComponent<platform::engine::Collider>();
    platform::engine::PhysicsWorld::Get();
}

void CollisionHandler::SetEntity(CR::Entity* entity, int id, int tag) {
    mEntity = entity;
    mID = id;
    mTag = tag;
}

void CollisionHandler::SetCollideData(int collideTags, ContactAct enter, ContactAct exit) {
    mCollideTags = collideTags;
    mTriggerEnterAct = std::move(enter);
    mTriggerExitAct = std::move(exit);
}

void CollisionHandler::Report(platform::engine::Collider& other, const ContactAct& act) const {
    auto* obj = other.sceneObject();
    if (!obj) return;
    auto* relay = obj->GetComponent<CollisionHandler>();
    // One shared bit is enough: mask 6 accepts tags 2 and 4, and also 3, because 3 & 6 is 2. A tag
    // or mask of 0 never matches.
    if (!relay || (relay->mTag & mCollideTags) == 0 || !act) return;
    // The callback may clear this relay's data: call a copy.
    const ContactAct call = act;
    call(relay->mID, relay->mTag);
}

}  // namespace CR
