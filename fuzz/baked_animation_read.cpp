// Feeds arbitrary bytes to the baked animation reader: it answers a record or refuses the
// file, and an answered record's indices stay inside its own arrays.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "arena/skinning/GPUSkinningAssetReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto anim = GPUSkinningAssetReader::Read(std::span<const uint8_t>(data, size), &error);
    if (!anim) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const int bones = static_cast<int>(anim->bones.size());
    if (bones > 0 && (anim->rootBoneIndex < 0 || anim->rootBoneIndex >= bones)) std::abort();
    for (const GPUSkinningBone& bone : anim->bones) {
        if (bone.parentBoneIndex < -1 || bone.parentBoneIndex >= bones) std::abort();
        for (int child : bone.childrenBonesIndices)
            if (child < 0 || child >= bones) std::abort();
    }
    for (const GPUSkinningClip& clip : anim->clips)
        for (const GPUSkinningFrame& frame : clip.frames)
            if (static_cast<int>(frame.matrices.size()) != bones) std::abort();
    return 0;
}
