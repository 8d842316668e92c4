#include "arena/ArenaBindings_lua.h"

#include "arena/GPUSkinningComponentTypes.h"
#include "arena/GameObjectExtention_GPUSkinning_lua.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Arena {

void RegisterArenaServices() {
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindGameObjectExtentionGPUSkinning);
        return true;
    }();
    (void)registered;
    GPUSkinningComponentTypes::Register();
}

}  // namespace KDV::Arena
