/*
 * Gives scripts the clock, the time scale and the fixed step; the ParseTime formats are not among
 * the bound functions.
 */
#include "core/CoreBindings_lua.h"
#include "core/timers/TimeUtil.h"

namespace KDV::Lua {

void BindTimeUtil(platform::script::ScriptEnv& env) {
    env.BindClass<TimeUtil>("TimeUtil")
        .StaticFunction("CurrentTime", [] { return TimeUtil::CurrentTime(); })
        .StaticFunction("SetTimeScale", [](float scale) { TimeUtil::SetTimeScale(scale); })
        .StaticFunction("SetFixedTimestep", [](float step) { TimeUtil::SetFixedTimestep(step); });
}

}  // namespace KDV::Lua
