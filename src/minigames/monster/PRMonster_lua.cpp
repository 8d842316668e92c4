/*
 * Exposes PRMonster to Lua as a class derived from the engine component. Scripts drive the walk
 * through the setters, while CodeSign is bound with a getter alone and so can be read but not
 * assigned.
 */
#include "minigames/monster/PRMonster_lua.h"

#include "minigames/monster/PRMonster.h"
#include "platform/script/ScriptEnv.h"

namespace PR {

void BindPRMonster(platform::script::ScriptEnv& env) {
    env.BindClass<PRMonster>("PR.PRMonster")
        .Base<platform::engine::Component>()
        .StaticProperty("CodeSign", [] { return PRMonster::CodeSign(); })
        .Method("SetWaitReUse", &PRMonster::SetWaitReUse)
        .Method("SetIsDie", &PRMonster::SetIsDie)
        .Method("SetMoveSpeed", &PRMonster::SetMoveSpeed)
        .Method("SetDieCallBack", &PRMonster::SetDieCallBack)
        .Method("SetMoveCallBack", &PRMonster::SetMoveCallBack)
        .Method("SetTargetPosition", &PRMonster::SetTargetPosition)
        .Method("SetAttackPosZ", &PRMonster::SetAttackPosZ);
}

}  // namespace PR
