/*
 * Publishes the soldier group to scripts, together with the two types its interface leans on: the
 * movement enum and the rigidbody class.
 */
#include "minigames/runner/CRSoldier.h"
#include "minigames/runner/CRSoldierGroup.h"
#include "minigames/runner/RunnerBindings_lua.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"

void BindCRSoldierGroup(platform::script::ScriptEnv& env) {
    using G = CR::SoldierGroup;
    env.BindEnum<CR::EMoveType>("CR.EMoveType", {{"None", CR::EMoveType::None},
                                                 {"March", CR::EMoveType::March},
                                                 {"Target", CR::EMoveType::Target},
                                                 {"Regroup", CR::EMoveType::Regroup}});
    // Another binding may already have added Rigidbody to this environment, so it is bound only
    // when missing; it comes before the group, whose Rigidbody property hands one out.
    if (!env.FindClass(typeid(platform::engine::Rigidbody)))
        platform::script::BindFields(
            env.BindClass<platform::engine::Rigidbody>("Rigidbody").Base<platform::engine::Component>());
    // The lambdas return nothing, so scripts get no result from attaching or detaching.
    env.BindClass<G>("CR.SoldierGroup")
        .Base<CR::Entity>()
        .Property("Rigidbody", &G::Rigidbody)
        .Method("SetAnchorConst", &G::SetAnchorConst)
        .Method("SetPhysicsConst", &G::SetPhysicsConst)
        .Method("AttachSoldier", [](G* g, CR::Soldier* s) { g->AttachSoldier(s); })
        .Method("DetachSoldier", [](G* g, CR::Soldier* s) { g->DetachSoldier(s); })
        .Method("StartRally", &G::StartRally)
        .Method("StopRally", &G::StopRally);
}
