/*
 * Exposes the shared bus to scripts: first the event kinds as an enumeration, then the bus's
 * functions as static functions. Delegate_lua.h supplies the conversions, turning Lua functions
 * into listeners and Lua values into EventArg.
 */
#include "core/CoreBindings_lua.h"
#include "core/events/Delegate_lua.h"
#include "core/events/GlobalEventManager.h"

namespace KDV::Lua {

void BindGlobalEventManager(platform::script::ScriptEnv& env) {
    // Names and values are paired by hand, so a kind added to GlobalEventType needs a line here
    // before scripts can use it by name.
    env.BindEnum<GlobalEventType>("GlobalEventType",
                                  {{"Test", GlobalEventType::Test},
                                   {"ArenaSLGSCsInit", GlobalEventType::ArenaSLGSCsInit},
                                   {"ArenaSLGBattleStart", GlobalEventType::ArenaSLGBattleStart},
                                   {"ArenaSLGFormationHP", GlobalEventType::ArenaSLGFormationHP},
                                   {"ArenaSLGHeroSkillFire", GlobalEventType::ArenaSLGHeroSkillFire},
                                   {"ArenaSLGBattleSkip", GlobalEventType::ArenaSLGBattleSkip},
                                   {"ArenaSLGBattleFinish", GlobalEventType::ArenaSLGBattleFinish},
                                   {"ArenaSLGShowResult", GlobalEventType::ArenaSLGShowResult},
                                   {"ArenaSLGHeroUIHeadHandle", GlobalEventType::ArenaSLGHeroUIHeadHandle},
                                   {"ArenaSLGHeroSkillFireOver", GlobalEventType::ArenaSLGHeroSkillFireOver},
                                   {"ArenaSLGFightMaskShow", GlobalEventType::ArenaSLGFightMaskShow},
                                   {"ArenaSLGOnHeroDead", GlobalEventType::ArenaSLGOnHeroDead}});
    // The Lua function is converted to a new delegate on each call. RemoveListener still finds the
    // one added earlier, because delegates compare by identity, here the Lua state and function,
    // and not by object.
    env.BindClass<GlobalEventManager>("GlobalEventManager")
        .StaticFunction("AddListener",
                        [](GlobalEventType t, GlobalEventManager::Act h) { GlobalEventManager::AddListener(t, h); })
        .StaticFunction("RemoveListener",
                        [](GlobalEventType t, GlobalEventManager::Act h) { GlobalEventManager::RemoveListener(t, h); })
        .StaticFunction("RemoveAllListener", [](GlobalEventType t) { GlobalEventManager::RemoveAllListener(t); })
        .StaticFunction("Dispatch", [](GlobalEventType t, EventArg a, EventArg b, EventArg c, EventArg d) {
            // The four values live in this lambda's parameters and reach listeners by reference,
            // so a listener that wants to keep one has to copy it. An argument that reads as
            // absent or nil on the Lua stack arrives as a nil EventArg.
            GlobalEventManager::Dispatch(t, a, b, c, d);
        });
}

}  // namespace KDV::Lua
