#include "arena/GPUSkinningClip.h"

#include <algorithm>
#include <cmath>

int GPUSkinningClip::frameCount() const {
    return std::max(1, static_cast<int>(std::lround(length * static_cast<float>(fps))));
}

int GPUSkinningClip::FrameIndexAt(float seconds) const {
    const int frame = static_cast<int>(std::floor(std::max(seconds, 0.0f) * static_cast<float>(fps)));
    return std::min(frame, frameCount() - 1);
}
