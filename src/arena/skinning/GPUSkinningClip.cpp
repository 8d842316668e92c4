#include "arena/skinning/GPUSkinningClip.h"

#include <algorithm>

int GPUSkinningClip::frameCount() const { return std::max(1, static_cast<int>(length * static_cast<float>(fps))); }

int GPUSkinningClip::FrameIndexAt(float seconds) const {
    const int count = frameCount();
    if (seconds == length) return count - 1;
    // A clip played backwards (a negative speed) runs below zero: a looping clip wraps round,
    // a once clip stays on its first frame.
    if (seconds < 0 && wrapMode == GPUSkinningWrapMode::Once) return 0;
    return WrapFrame(static_cast<int>(static_cast<float>(fps) * seconds));
}

int GPUSkinningClip::WrapFrame(int rawFrame) const {
    const int count = frameCount();
    const int frame = rawFrame % count;
    return frame < 0 ? frame + count : frame;
}

const GPUSkinningAnimEvent* GPUSkinningClip::EventAt(int frameIndex) const {
    for (const GPUSkinningAnimEvent& e : events)
        if (e.frameIndex == frameIndex) return &e;
    return nullptr;
}
