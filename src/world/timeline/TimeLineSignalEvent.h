#pragma once
#include <functional>
#include <vector>

#include "platform/engine/scene/Component.h"

// Reactions bound to a timeline signal receiver: pause the parent's director, or notify.
class TimeLineSignalEvent : public platform::engine::Component {
public:
    using Event = std::vector<std::function<void()>>;
    Event timeEvent;
    Event pauseEvent;

    void PauseTimeLine();
    void OnTimeNotify();
};
