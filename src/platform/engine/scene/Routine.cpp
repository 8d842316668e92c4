#include "platform/engine/scene/Routine.h"

#include "platform/engine/Engine.h"

namespace platform::engine {

void Routine::await_suspend(Handle parent) {
    auto& engine = Engine::Current();
    auto flag = handle_ ? handle_.promise().doneFlag : std::make_shared<bool>(true);
    auto& wait = parent.promise().wait;
    wait.kind = RoutineWait::Kind::Routine;
    wait.frame = engine.time().frameCount;
    wait.predicate = [flag] { return *flag; };
    if (handle_) engine.StartRoutineHandle(engine.currentRoutineOwner(), Release());
}

namespace detail {
template <RoutineWait::Kind K>
void SimpleWait<K>::await_suspend(Routine::Handle h) const {
    auto& engine = Engine::Current();
    auto& wait = h.promise().wait;
    wait.kind = K;
    wait.frame = engine.time().frameCount;
    wait.predicate = nullptr;
    if constexpr (K == RoutineWait::Kind::ScaledSeconds) wait.until = engine.time().time + seconds;
    if constexpr (K == RoutineWait::Kind::RealSeconds) wait.until = engine.time().realtimeSinceStartup + seconds;
    if constexpr (K == RoutineWait::Kind::EndOfFrame) engine.QueueEndOfFrame(h);
}
template struct SimpleWait<RoutineWait::Kind::NextFrame>;
template struct SimpleWait<RoutineWait::Kind::EndOfFrame>;
template struct SimpleWait<RoutineWait::Kind::ScaledSeconds>;
template struct SimpleWait<RoutineWait::Kind::RealSeconds>;
}  // namespace detail

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& wait = h.promise().wait;
    wait.kind = RoutineWait::Kind::Until;
    wait.frame = Engine::Current().time().frameCount;
    wait.predicate = predicate;
}

}  // namespace platform::engine
