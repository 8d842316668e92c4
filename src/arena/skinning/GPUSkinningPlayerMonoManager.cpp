/*
 * Finds or creates the resources for an animation guid and drops them when their last player
 * leaves. Registering fills in only what is still empty, so the first player's pieces serve those
 * that come later.
 */
#include "arena/skinning/GPUSkinningPlayerMonoManager.h"

#include <algorithm>

using namespace platform::engine;

GPUSkinningPlayerResources* GPUSkinningPlayerMonoManager::Register(const std::shared_ptr<GPUSkinningAnimation>& anim,
                                                                   const MeshPtr& mesh, const Material* mtrl,
                                                                   const std::vector<std::uint8_t>* textureRawData,
                                                                   GPUSkinningPlayerMono* player) {
    // Checked before the list is touched, so a refused call leaves no entry without players
    // behind.
    if (!anim || !mtrl || !textureRawData || !player) return nullptr;
    auto it =
        std::find_if(items.begin(), items.end(), [&](const auto& r) { return r->anim && r->anim->guid == anim->guid; });
    GPUSkinningPlayerResources* res = nullptr;
    if (it == items.end()) {
        items.push_back(std::make_unique<GPUSkinningPlayerResources>());
        res = items.back().get();
    } else {
        res = it->get();
    }
    if (!res->anim) res->anim = anim;
    if (!res->mesh) res->mesh = mesh;
    res->InitMaterial(*mtrl, 0);
    // A failed load leaves the texture null, so the next registration tries again with its own
    // bytes.
    if (!res->texture) res->texture = GPUSkinningUtil::CreateTexture(textureRawData, res->anim.get());
    if (!res->Contains(player)) res->AddPlayer(player);
    return res;
}

void GPUSkinningPlayerMonoManager::Unregister(GPUSkinningPlayerMono* player) {
    if (!player) return;
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (!(*it)->RemovePlayer(player)) continue;
        // Erasing invalidates the iterator, so the loop must end here and not advance it.
        if ((*it)->players.empty()) items.erase(it);  // the resources' destructor releases them
        return;
    }
}

std::shared_ptr<RawTexture> GPUSkinningUtil::CreateTexture(const std::vector<std::uint8_t>* textureRawData,
                                                           const GPUSkinningAnimation* anim) {
    if (!textureRawData || !anim) return nullptr;
    auto texture = std::make_shared<RawTexture>(anim->textureWidth, anim->textureHeight);
    texture->SetName("GPUSkinningTextureMatrix");
    // The texels are matrix values, not colours: filtering between neighbours or a colour-space
    // conversion would alter the numbers.
    texture->filterMode = FilterMode::Point;
    texture->linear = true;
    if (!texture->LoadRawTextureData(*textureRawData)) return nullptr;
    texture->Apply(false, true);
    return texture;
}
