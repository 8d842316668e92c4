#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/timers/TimerData.h"

// The frame-driven timer service: advances every timer once per frame on the main thread.
class Timer : public MonoSingleton<Timer> {
public:
    Timer();

    std::shared_ptr<TimerData> Register(TimerCallBack callBack, float interval, int repeatCount = 0,
                                        bool ignoreTimeScale = false, std::vector<EventArg> objs = {});
    // `key` is not used.
    std::shared_ptr<TimerData> AddTimer(const std::string& key, TimerCallBack callBack, float interval,
                                        int repeatCount = 0, bool ignoreTimeScale = false,
                                        std::vector<EventArg> objs = {});
    void UnRegister(const std::shared_ptr<TimerData>& timer, bool isCallBack = false);
    void PauseTimer(const std::shared_ptr<TimerData>& timer, bool pause);
    void ResetTimer(const std::shared_ptr<TimerData>& timer);

    // One step of every timer; the engine runs it in Update.
    void Step();
    void Update() override { Step(); }
    void OnDestroy() override;

    size_t LiveCount() const { return timers.size(); }
    size_t PendingCount() const { return tempAddTimers.size(); }

    std::vector<std::shared_ptr<TimerData>> timers;
    std::vector<std::shared_ptr<TimerData>> tempAddTimers;

private:
    void CompleteTimer(TimerData& timer);
    static void CallBackTimer(TimerData& timer);
    bool Holds(const TimerData& timer) const;
};
