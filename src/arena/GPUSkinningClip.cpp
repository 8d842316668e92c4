#include "arena/GPUSkinningClip.h"

#include <algorithm>

int GPUSkinningClip::frameCount() const {
    return std::max(1, static_cast<int>(length * static_cast<float>(fps)));
}

int GPUSkinningClip::FrameIndexAt(float seconds) const {
    const int count = frameCount();
    if (seconds == length) return count - 1;
    // Played backwards (a negative speed) the time runs below 0: wrap, never a negative frame.
    const int index = static_cast<int>(static_cast<float>(fps) * seconds) % count;
    return index < 0 ? index + count : index;
}

const GPUSkinningAnimEvent* GPUSkinningClip::EventAt(int frameIndex) const {
    for (const GPUSkinningAnimEvent& e : events)
        if (e.frameIndex == frameIndex) return &e;
    return nullptr;
}
