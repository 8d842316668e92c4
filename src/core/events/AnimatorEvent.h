#pragma once
#include <string>

#include "core/events/Delegate.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

// Forwards the text of the animation events placed in its object's clips to the scripts.
class AnimatorEvent : public platform::engine::Component {
public:
    Delegate<std::string> handlerFunction;

    // The handler is the scripts'; a copy starts without one.
    template <class D>
    static void DescribeFields(D& d) {
        d.Field("handlerFunction", &AnimatorEvent::handlerFunction, platform::engine::FieldUse::Script);
    }

    void ReceiveMsgs(const std::string& events) {
        if (handlerFunction) handlerFunction(events);
    }
};
