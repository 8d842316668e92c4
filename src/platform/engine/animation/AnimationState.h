#pragma once
#include <string>

namespace platform::engine {

// The play state of one clip of a legacy animation: a negative speed plays it backwards.
struct AnimationState {
    std::string name;
    float length = 0;
    float speed = 1;
    float time = 0;
    bool enabled = false;  // playing
};

}  // namespace platform::engine
