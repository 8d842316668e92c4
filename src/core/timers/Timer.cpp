/*
 * Runs timed callbacks. New timers wait in tempAddTimers until Step moves them to timers, advances
 * them, fires those that are done and finally erases the destroyed ones. listed_ records which
 * list holds a timer and owner_ which Timer it belongs to, so calls with a stale handle can be
 * told apart. During its loop, Step leaves the live list's size alone, which lets callbacks
 * register and unregister timers.
 */
#include "core/timers/Timer.h"

#include <algorithm>
#include <exception>

#include "core/ExceptionText.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineState.h"

using platform::engine::EngineLog;
using platform::engine::Time;

Timer::Timer() { timers.reserve(64); }

std::shared_ptr<TimerData> Timer::Register(TimerCallBack callBack, float interval, int repeatCount,
                                           bool ignoreTimeScale, std::vector<EventArg> objs) {
    return AddTimer({}, std::move(callBack), interval, repeatCount, ignoreTimeScale, std::move(objs));
}

std::shared_ptr<TimerData> Timer::AddTimer(const std::string& /*key*/, TimerCallBack callBack, float interval,
                                           int repeatCount, bool ignoreTimeScale, std::vector<EventArg> objs) {
    auto timer = std::make_shared<TimerData>();
    timer->callBack = std::move(callBack);
    timer->interval = interval;
    timer->repeatCount = repeatCount;
    timer->isIgnoreTimeScale = ignoreTimeScale;
    timer->objs = std::move(objs);
    // Step skips a timer in its registration frame: one registered in frame 100 first counts time
    // in frame 101.
    timer->registerFrameCount = Time::frameCount();
    timer->listed_ = TimerData::Listed::Pending;
    timer->owner_ = this;
    // Goes to the pending list because a callback may register timers while Step walks the live
    // one.
    tempAddTimers.push_back(timer);
    return timer;
}

bool Timer::Holds(const TimerData& timer) const {
    // Both tests are needed, since owner_ stays set after a timer has left the lists.
    return timer.owner_ == this && timer.listed_ != TimerData::Listed::None;
}

void Timer::UnRegister(const std::shared_ptr<TimerData>& timer, bool isCallBack) {
    // A null, finished or foreign handle is silently ignored here, while PauseTimer and ResetTimer
    // log an error for a timer not held.
    if (!timer || timer->isDestroyed || !Holds(*timer)) return;
    if (timer->listed_ == TimerData::Listed::Pending) {
        if (isCallBack) CallBackTimer(*timer);
        // Searched only after the callback, which may itself add or remove pending timers and so
        // move or erase this entry.
        auto it = std::find(tempAddTimers.begin(), tempAddTimers.end(), timer);
        if (it != tempAddTimers.end()) tempAddTimers.erase(it);
        timer->listed_ = TimerData::Listed::None;
        timer->isDestroyed = true;
        return;
    }
    if (isCallBack) CallBackTimer(*timer);
    // A live timer is only marked; erasing it here would shift the elements under a running Step.
    // The end of Step removes it.
    timer->isDestroyed = true;
}

void Timer::PauseTimer(const std::shared_ptr<TimerData>& timer, bool pause) {
    if (!timer || timer->isDestroyed) return;
    if (!Holds(*timer)) {
        EngineLog::Error("Dont exist timer:" + timer->ToString());
        return;
    }
    timer->PauseTimer(pause);
}

void Timer::ResetTimer(const std::shared_ptr<TimerData>& timer) {
    if (!timer || timer->isDestroyed) return;
    if (!Holds(*timer)) {
        EngineLog::Error("Dont exist timer:" + timer->ToString());
        return;
    }
    timer->ResetTimer();
}

void Timer::Step() {
    if (!tempAddTimers.empty()) {
        for (auto& t : tempAddTimers) {
            // Pending timers go live before the loop, so those registered by a callback in the
            // loop wait for the next Step.
            t->listed_ = TimerData::Listed::Live;
            timers.push_back(std::move(t));
        }
        tempAddTimers.clear();
    }
    const int64_t frame = Time::frameCount();
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    for (size_t i = 0; i < timers.size(); ++i) {
        TimerData& timer = *timers[i];
        // An earlier callback in this same loop may have unregistered this timer.
        if (timer.isDestroyed) continue;
        if (frame != timer.registerFrameCount) timer.Step(scaled, unscaled);
        if (!timer.isDone) continue;
        CompleteTimer(timer);
        // CompleteTimer clears isDone when another round is due, so a timer still done here has
        // finished.
        if (timer.isDone) timer.isDestroyed = true;
    }
    auto kept = std::remove_if(timers.begin(), timers.end(), [](const std::shared_ptr<TimerData>& t) {
        if (!t->isDestroyed) return false;
        // Set during removal, so that Holds turns false for handles callers still keep.
        t->listed_ = TimerData::Listed::None;
        return true;
    });
    timers.erase(kept, timers.end());
}

void Timer::CompleteTimer(TimerData& timer) {
    CallBackTimer(timer);
    if (timer.repeatCount > 0) ++timer.currentRepeat;
    // With currentRepeat starting at 0, a repeatCount of 3 fires three times and 0 fires once. A
    // negative count is never matched, so the timer repeats until unregistered.
    if (timer.repeatCount != timer.currentRepeat) {
        timer.isDone = false;
        // The next round starts from 0, with no time carried over from the last one.
        timer.currentTimer = 0;
    }
}

void Timer::CallBackTimer(TimerData& timer) {
    if (!timer.callBack) return;
    try {
        timer.callBack(timer.objs);
    } catch (...) {
        // Logged and swallowed, so one failing callback does not keep the remaining timers from
        // running; the round still counts.
        EngineLog::Error(ExceptionText(std::current_exception()));
    }
}

void Timer::OnDestroy() {
    for (auto* list : {&timers, &tempAddTimers})
        for (auto& t : *list) t->listed_ = TimerData::Listed::None;
    timers.clear();
    tempAddTimers.clear();
    MonoSingleton<Timer>::OnDestroy();
}
