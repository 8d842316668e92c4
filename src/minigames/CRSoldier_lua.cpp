/*
 * Exposes CR::Soldier to scripts as "CR.Soldier", with CR::Entity as its base, covering collider
 * preparation, joining and leaving a group, and switching physics.
 */
#include "minigames/CRSoldier.h"
#include "minigames/CRSoldierGroup.h"
#include "minigames/RunnerBindings_lua.h"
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
