#pragma once
#include <string>

#include "arena/GPUSkinningWrapMode.h"

// One baked clip: name, length in seconds, frames per second and wrap mode.
struct GPUSkinningClip {
    std::string name;
    float length = 0;
    int fps = 30;
    GPUSkinningWrapMode wrapMode = GPUSkinningWrapMode::Loop;

    // Baked frames (at least one).
    int frameCount() const;
    // The frame shown at `seconds` into the clip (clamped to the clip).
    int FrameIndexAt(float seconds) const;
};
