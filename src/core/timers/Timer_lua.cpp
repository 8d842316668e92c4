/*
 * Gives scripts the timer service and its handles. A script takes the service from Instance,
 * registers a function and keeps the TimerData it gets back, which it then passes to the service
 * to pause, reset or unregister that timer.
 */
#include "core/CoreBindings_lua.h"
#include "core/events/Delegate_lua.h"
#include "core/timers/Timer.h"

namespace KDV::Lua {

void BindTimer(platform::script::ScriptEnv& env) {
    env.BindClass<TimerData>("TimerData")
        .Method("PauseTimer", &TimerData::PauseTimer)
        .Method("ResetTimer", &TimerData::ResetTimer);
    env.BindClass<Timer>("Timer")
        .Base<platform::engine::Component>()
        .StaticFunction("Instance", [] { return Timer::Instance(); })
        .Method("Register",
                [](Timer* t, TimerCallBack cb, float interval, std::optional<int> repeat,
                   std::optional<bool> ignoreTimeScale, std::optional<std::vector<EventArg>> objs) {
                    // Arguments a script leaves out arrive as empty optionals and take the
                    // defaults of the C++ declaration: repeat count 0, scaled time and an empty
                    // object array.
                    return t->Register(cb, interval, repeat.value_or(0), ignoreTimeScale.value_or(false),
                                       objs.value_or(std::vector<EventArg>{}));
                })
        .Method("UnRegister", [](Timer* t, std::shared_ptr<TimerData> d,
                                 std::optional<bool> isCallBack) { t->UnRegister(d, isCallBack.value_or(false)); })
        .Method("PauseTimer", &Timer::PauseTimer)
        .Method("ResetTimer", &Timer::ResetTimer);
}

}  // namespace KDV::Lua
