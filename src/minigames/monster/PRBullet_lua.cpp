/*
 * Exposes PRBullet to Lua as a class derived from the engine component. BindFields takes the class
 * binder and hands it back, so the described fields are bound first and the setters are chained on
 * after them.
 */
#include "minigames/monster/PRBullet_lua.h"

#include "minigames/monster/PRBullet.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"

namespace PR {

void BindPRBullet(platform::script::ScriptEnv& env) {
    platform::script::BindFields(env.BindClass<PRBullet>("PR.PRBullet").Base<platform::engine::Component>())
        .Method("SetIsEnd", &PRBullet::SetIsEnd)
        .Method("SetMoveSpeed", &PRBullet::SetMoveSpeed)
        .Method("SetBulletRadius", &PRBullet::SetBulletRadius)
        .Method("SetActivePosZ", &PRBullet::SetActivePosZ)
        .Method("SetMonsterTransform", &PRBullet::SetMonsterTransform)
        .Method("SetBulletEndCallback", &PRBullet::SetBulletEndCallback)
        .Method("SetBulletRotate", &PRBullet::SetBulletRotate);
}

}  // namespace PR
