/*
 * Publishes the soldier component to scripts on top of the entity class; AttachGroup goes through
 * a lambda that returns nothing, while the other methods are bound directly.
 */
#include "minigames/runner/CRSoldier.h"
#include "minigames/runner/CRSoldierGroup.h"
#include "minigames/runner/RunnerBindings_lua.h"
#include "platform/script/ScriptEnv.h"

void BindCRSoldier(platform::script::ScriptEnv& env) {
    using S = CR::Soldier;
    env.BindClass<S>("CR.Soldier")
        .Base<CR::Entity>()
        .Method("PrepareCollider", &S::PrepareCollider)
        .Method("AttachGroup", [](S* s, CR::SoldierGroup* group) { s->AttachGroup(group); })
        .Method("DetachGroup", &S::DetachGroup)
        .Method("SetPhysicsEnable", &S::SetPhysicsEnable);
}
