#pragma once
#include <string>

#include "platform/engine/animation/PlayableDirector.h"

// A timeline signal marker that carries a name and a value to the scripts.
class TimelineSignalWithParam : public platform::engine::INotification {
public:
    std::string name;
    float changeValue = 0;
};
