/*
 * Gives scripts the logger's single-message forms and its level mask; tags are not offered. The
 * mask is a sum of 1, 2 and 4, so SetLogLevel(6) keeps warnings and errors and drops plain
 * messages.
 */
#include "core/CoreBindings_lua.h"
#include "core/Debuger.h"

namespace KDV::Lua {

void BindDebuger(platform::script::ScriptEnv& env) {
    env.BindClass<Debuger>("Debuger")
        .StaticFunction("Log", [](std::string m) { Debuger::Log(m); })
        .StaticFunction("LogWarning", [](std::string m) { Debuger::LogWarning(m); })
        .StaticFunction("LogError", [](std::string m) { Debuger::LogError(m); })
        .StaticFunction("GetLogLevel", [] { return Debuger::GetLogLevel(); })
        .StaticFunction("SetLogLevel", [](int mask) { Debuger::SetLogLevel(mask); });
}

}  // namespace KDV::Lua
