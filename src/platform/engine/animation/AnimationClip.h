#pragma once
#include <string>

namespace platform::engine {

// A clip of the legacy animation or of a state-machine controller: its name and length.
struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
};

}  // namespace platform::engine
