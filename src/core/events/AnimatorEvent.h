#pragma once
#include <string>

#include "core/events/Delegate.h"
#include "platform/engine/scene/Component.h"

// Forwards the text of the animation events placed in its object's clips to the scripts.
class AnimatorEvent : public platform::engine::Component {
public:
    Delegate<std::string> handlerFunction;

    void ReceiveMsgs(const std::string& events) {
        if (handlerFunction) handlerFunction(events);
    }
};
