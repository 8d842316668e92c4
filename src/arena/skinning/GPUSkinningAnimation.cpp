/*
 * Finds a clip by exact name, scanning in clip order; the returned pointer refers into `clips`.
 */
#include "arena/skinning/GPUSkinningAnimation.h"

const GPUSkinningClip* GPUSkinningAnimation::FindClip(const std::string& clipName) const {
    for (const auto& clip : clips)
        if (clip.name == clipName) return &clip;
    return nullptr;
}
