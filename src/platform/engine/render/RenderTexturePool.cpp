/*
 * Lends textures and records blits out of one TemporaryTextures service. A texture moves from
 * `lent` to `free` when released and back again when its exact size is next asked for, so both
 * lists share ownership and keep it alive in between. Blits go to a separate list in the same
 * service and leave the two texture lists alone.
 */
#include "platform/engine/render/RenderTexturePool.h"

#include <algorithm>

#include "platform/engine/EngineService.h"

namespace platform::engine {

namespace {

struct TemporaryTextures {
    static constexpr TickPhase kTickPhase = TickPhase::AfterLateUpdate;
    std::vector<TexturePtr> lent;
    std::vector<TexturePtr> free;
    std::vector<BlitRecord> blits;
    void Tick() {}
};

TemporaryTextures& Pool() { return EngineService<TemporaryTextures>::Get(); }

// The recorded blit list is bounded so that a long run does not grow without end.
constexpr size_t kMaxBlitRecords = 4096;

}  // namespace

TexturePtr RenderTexturePool::GetTemporary(int width, int height, int /*depthBuffer*/) {
    auto& pool = Pool();
    // Only an exact size matches: with a 256x256 texture free, a request for 256x128 creates a new
    // one. The depth buffer argument plays no part in the match.
    auto it = std::find_if(pool.free.begin(), pool.free.end(),
                           [&](const TexturePtr& t) { return t->width() == width && t->height() == height; });
    TexturePtr texture;
    if (it != pool.free.end()) {
        // The pointer is copied out before the erase, which invalidates `it`.
        texture = *it;
        pool.free.erase(it);
    } else {
        texture = std::make_shared<Texture>("TempBuffer", width, height, true);
    }
    pool.lent.push_back(texture);
    return texture;
}

bool RenderTexturePool::ReleaseTemporary(const TexturePtr& texture) {
    if (!texture) return false;
    auto* pool = EngineService<TemporaryTextures>::Find();
    if (!pool) return false;
    auto it = std::find(pool->lent.begin(), pool->lent.end(), texture);
    // A second release of the same texture ends here, since it has already left `lent`; this keeps
    // it from entering `free` twice and being lent to two callers.
    if (it == pool->lent.end()) return false;
    pool->lent.erase(it);
    pool->free.push_back(texture);
    return true;
}

int RenderTexturePool::activeCount() {
    const auto* pool = EngineService<TemporaryTextures>::Find();
    return pool ? static_cast<int>(pool->lent.size()) : 0;
}

void Graphics::Blit(const TexturePtr& source, const TexturePtr& dest) { Blit(source, dest, nullptr, -1); }

void Graphics::Blit(const TexturePtr& source, const TexturePtr& dest, const MaterialPtr& material, int pass) {
    auto& blits = Pool().blits;
    // Dropping the oldest record before adding keeps the list at 4096 or fewer, so an index into
    // it shifts by one with each blit once it is full.
    if (blits.size() >= kMaxBlitRecords) blits.erase(blits.begin());
    // The blur size is read now because the record shares the material, whose value may change
    // later; without a material it is 0.
    blits.push_back({source, dest, material, pass, material ? material->GetFloat("_BlurSize") : 0.0f});
}

const std::vector<BlitRecord>& Graphics::blits() { return Pool().blits; }

void Graphics::ClearBlits() { Pool().blits.clear(); }

}  // namespace platform::engine
