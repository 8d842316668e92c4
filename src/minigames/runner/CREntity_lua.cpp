/*
 * Publishes CR.Entity to Lua, so that scripts can set up, move and animate an entity and receive
 * its contacts. Awake and Update are not bound here, as the engine drives them. The virtual
 * methods go through lambdas, and those calls still reach an override in a derived class.
 */
#include "core/events/Delegate_lua.h"
#include "minigames/runner/CREntity.h"
#include "minigames/runner/RunnerBindings_lua.h"
#include "platform/engine/scene/Transform.h"
#include "platform/script/ScriptEnv.h"

void BindCREntity(platform::script::ScriptEnv& env) {
    using E = CR::Entity;
    using platform::engine::Transform;
    // Scripts find the methods by these strings, so a rename in C++ must leave them unchanged.
    // Setting ID alters only the entity, while SetData also passes the id and tag to the relay.
    env.BindClass<E>("CR.Entity")
        .Base<platform::engine::Component>()
        .Property("ID", &E::ID, &E::SetID)
        .Method("Prepare", [](E* e) { e->Prepare(); })
        .Method("Release", [](E* e) { e->Release(); })
        .Method("SetData", &E::SetData)
        .Method("RegisterCollideData",
                [](E* e, int tags, E::ContactAct enter, E::ContactAct exit) {
                    // The lambda owns both delegates, so they can be moved on to the relay.
                    e->RegisterCollideData(tags, std::move(enter), std::move(exit));
                })
        .Method("ClearCollideData", &E::ClearCollideData)
        .Method("SetCollideEnable", &E::SetCollideEnable)
        .Method("SetColliderSize", &E::SetColliderSize)
        .Method("InitScale", [](E* e, float s) { e->InitScale(s); })
        .Method("InitPosition",
                [](E* e, float x, float y, float z, bool forward) { e->InitPosition(x, y, z, forward); })
        .Method("SetPosition", [](E* e, float x, float z) { e->SetPosition(x, z); })
        .Method("SetRoot", [](E* e, Transform* root, float ox, float oz) { e->SetRoot(root, ox, oz); })
        .Method("ClearRoot", [](E* e) { e->ClearRoot(); })
        .Method("StartMove", [](E* e, float x, float z, float speed,
                                E::Callback onArrive) { e->StartMove(x, z, speed, std::move(onArrive)); })
        .Method("StopMove", [](E* e) { e->StopMove(); })
        .Method("PlayAnimation",
                [](E* e, std::optional<std::string> name, float t) {
                    // A call without a name plays nothing, just as a blank name does.
                    if (name) e->PlayAnimation(*name, t);
                })
        .Method("PlayAnimationQueue", [](E* e, std::optional<std::string> names, bool loop) {
            // The queue arrives as one string and is passed on unsplit.
            if (names) e->PlayAnimationQueue(*names, loop);
        });
}
