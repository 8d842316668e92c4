#pragma once
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/scene/Component.h"

// Placed on a signal at the end of a loop section: every notification but the first jumps
// the director back to the first marker of its timeline's marker row.
class TimeLineSignal : public platform::engine::Component, public platform::engine::INotificationReceiver {
public:
    bool isFirstSkip = true;
    void OnNotify(platform::engine::PlayableDirector* origin,
                  const platform::engine::INotification& notification) override;
};
