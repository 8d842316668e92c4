/*
 * Gives the script environment the arena's three binding sets and registers its skinning, camera,
 * battle and unit component types, all in one call made by StartScene.
 */
#include "arena/ArenaBindings_lua.h"

#include "arena/battle/ArenaSLGBattleTypes.h"
#include "arena/battle/ArenaSLGLuaUtil_lua.h"
#include "arena/camera/ArenaSLGCameraComponentTypes.h"
#include "arena/camera/ArenaSLGCamera_lua.h"
#include "arena/skinning/GPUSkinningComponentTypes.h"
#include "arena/skinning/GameObjectExtention_GPUSkinning_lua.h"
#include "arena/units/ArenaSLGUnitComponentTypes.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Arena {

void RegisterArenaServices() {
    // The initialiser runs once per process, so a repeated call adds no binding set twice; the
    // component registrations below do run again.
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindGameObjectExtentionGPUSkinning);
        platform::script::ScriptEnv::AddBindingSet(&ArenaSLG::BindArenaSLGLuaUtil);
        platform::script::ScriptEnv::AddBindingSet(&ArenaSLG::BindArenaSLGCamera);
        return true;
    }();
    (void)registered;
    GPUSkinningComponentTypes::Register();
    ArenaSLG::ArenaSLGCameraComponentTypes::Register();
    ArenaSLG::ArenaSLGBattleTypes::Register();
    ArenaSLG::ArenaSLGUnitComponentTypes::Register();
}

}  // namespace KDV::Arena
