#pragma once
#include <functional>
#include <string>

#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/scene/Component.h"

// Hands the name and value of TimelineSignalWithParam markers to the scripts' action.
class TimeLineSignalReciver : public platform::engine::Component, public platform::engine::INotificationReceiver {
public:
    std::function<void(std::string, float)> timeEvent;
    void OnNotify(platform::engine::PlayableDirector* origin,
                  const platform::engine::INotification& notification) override;
};
