#pragma once
#include <string>
#include <vector>

#include "arena/GPUSkinningClip.h"

// The baked animation of one model: its clips in clip order.
struct GPUSkinningAnimation {
    std::string name;
    std::vector<GPUSkinningClip> clips;

    // The first clip of that name, or nullptr.
    const GPUSkinningClip* FindClip(const std::string& clipName) const;
};
