#include "arena/ArenaBindings_lua.h"

#include "arena/ArenaSLGBattleTypes.h"
#include "arena/ArenaSLGCameraComponentTypes.h"
#include "arena/ArenaSLGCamera_lua.h"
#include "arena/ArenaSLGLuaUtil_lua.h"
#include "arena/ArenaSLGUnitComponentTypes.h"
#include "arena/GPUSkinningComponentTypes.h"
#include "arena/GameObjectExtention_GPUSkinning_lua.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Arena {

void RegisterArenaServices() {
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
