#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "arena/skinning/GPUSkinningPlayerResources.h"

// Registry of the shared resources, one per animation guid.
class GPUSkinningPlayerMonoManager {
public:
    std::vector<std::unique_ptr<GPUSkinningPlayerResources>> items;

    // The resources of the animation's guid (made on first use), or nullptr when the animation,
    // material, raw bytes or player is missing. Later players' mesh and material are ignored.
    GPUSkinningPlayerResources* Register(const std::shared_ptr<GPUSkinningAnimation>& anim,
                                         const platform::engine::MeshPtr& mesh, const platform::engine::Material* mtrl,
                                         const std::vector<std::uint8_t>* textureRawData,
                                         GPUSkinningPlayerMono* player);
    // Removes the player; resources without players are destroyed.
    void Unregister(GPUSkinningPlayerMono* player);
};

namespace GPUSkinningUtil {
// The matrix texture, or nullptr when the bytes or the animation are missing or the bytes do
// not fill the animation's texture size exactly.
std::shared_ptr<platform::engine::RawTexture> CreateTexture(const std::vector<std::uint8_t>* textureRawData,
                                                            const GPUSkinningAnimation* anim);
}  // namespace GPUSkinningUtil
