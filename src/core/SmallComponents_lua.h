#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::Lua {

// The small scene components the scripts reach; one binder per class, beside it.
void BindGameEventTrigger(platform::script::ScriptEnv& env);
void BindAnimatorEvent(platform::script::ScriptEnv& env);
void BindPoolManager(platform::script::ScriptEnv& env);

}  // namespace KDV::Lua
