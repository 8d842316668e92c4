/*
 * Replaces a sprite by a child quad that samples one slice of a shared texture array.
 * SpriteInstancedSettings checks the sprite, asks SliceOf for a slice, and only then disables the
 * sprite renderer and builds the quad. The array, the texture-to-slice map and the slice count
 * live in one engine service, so all instances fill the same array. Call the method once per
 * sprite: each successful call adds another quad.
 */
#include "world/effects/InstancedSpriteRenderer.h"

#include <optional>

#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

using platform::engine::EngineLog;
using platform::engine::Texture2DArray;
using platform::engine::Texture2DPtr;
using platform::engine::Vector2;
using platform::engine::Vector4;

namespace {

// Held as an engine service, which is why it has a tick phase and an empty Tick although it has no
// work per frame.
struct SharedSpriteTextures {
    static constexpr platform::engine::TickPhase kTickPhase = platform::engine::TickPhase::AfterLateUpdate;
    InstancedSpriteRenderer::TextureIndexMap textureIndexes;
    platform::engine::Texture2DArrayPtr spriteTextures;
    int spriteTextureCount = 0;
    void Tick() {}
};

SharedSpriteTextures& Shared() { return platform::engine::EngineService<SharedSpriteTextures>::Get(); }

}  // namespace

InstancedSpriteRenderer::TextureIndexMap& InstancedSpriteRenderer::textureIndexes() { return Shared().textureIndexes; }
platform::engine::Texture2DArrayPtr& InstancedSpriteRenderer::spriteTextures() { return Shared().spriteTextures; }
int& InstancedSpriteRenderer::spriteTextureCount() { return Shared().spriteTextureCount; }

std::optional<int> InstancedSpriteRenderer::SliceOf(const Texture2DPtr& texture) {
    auto& shared = Shared();
    // The first texture to arrive fixes the width, height and format of the array for all later
    // ones.
    if (!shared.spriteTextures) {
        shared.spriteTextures = std::make_shared<Texture2DArray>(texture->width(), texture->height(), kArraySlices,
                                                                 texture->format(), false);
        shared.spriteTextureCount = 0;
    }
    // The map orders its weak keys by owner, not by address, so an entry stays valid after its
    // texture is freed and a new texture at the same address is not taken for the old one.
    if (auto it = shared.textureIndexes.find(texture); it != shared.textureIndexes.end()) return it->second;
    // The array has a fixed size and takes one size and format of texture.
    if (shared.spriteTextureCount >= shared.spriteTextures->depth()) {
        EngineLog::Error("InstancedSpriteRenderer: the sprite texture array is full, " + texture->name() +
                         " stays a sprite");
        return std::nullopt;
    }
    if (!shared.spriteTextures->CopyIntoSlice(texture, shared.spriteTextureCount)) {
        EngineLog::Error("InstancedSpriteRenderer: " + texture->name() +
                         " differs in size or format from the sprite texture array and stays a sprite");
        return std::nullopt;
    }
    // The count moves on only after a successful copy, so a rejected texture uses up no slice.
    // With 128 slices the last index given out is 127.
    const int slice = shared.spriteTextureCount++;
    shared.textureIndexes.emplace(texture, slice);
    return slice;
}

void InstancedSpriteRenderer::SpriteInstancedSettings() {
    auto* spriteRenderer = sceneObject()->GetComponent<platform::engine::SpriteRenderer>();
    if (!spriteRenderer || !spriteRenderer->sprite || !spriteRenderer->sprite->texture) return;
    const platform::engine::Sprite& sprite = *spriteRenderer->sprite;
    const Texture2DPtr& texture = sprite.texture;
    // One matching side is enough: 1024 x 512 goes on, 512 x 512 stays a sprite.
    if (texture->width() != kInstancedTextureSize && texture->height() != kInstancedTextureSize) return;
    // The code below reads uv[0] to uv[2] and divides by pixelsPerUnit, so both are checked before
    // anything is changed.
    if (sprite.uv.size() < 3 || sprite.pixelsPerUnit <= 0) {
        EngineLog::Error("InstancedSpriteRenderer: sprite " + sprite.name + " has no quad texture coordinates");
        return;
    }
    const std::optional<int> slice = SliceOf(texture);
    if (!slice) return;

    // Done after the last early return, so a sprite that cannot be converted keeps drawing as
    // before.
    spriteRenderer->SetEnabled(false);
    platform::engine::SceneObject* quad = platform::engine::SceneObject::Create(sceneObject()->name() + "_mesh");
    quad->SetLayer(sceneObject()->layer());
    quad->transform().SetParent(&transform(), false);
    // No offset, no turn and unit scale make the quad coincide with the sprite's own object.
    quad->transform().SetLocalPosition({0, 0, 0});
    quad->transform().SetLocalRotation({1, 0, 0, 0});
    quad->transform().SetLocalScale({1, 1, 1});
    quad->AddComponent<platform::engine::MeshFilter>()->sharedMesh = quadMesh;
    auto* meshRenderer = quad->AddComponent<platform::engine::MeshRenderer>();
    meshRenderer->SetEnabled(true);
    meshRenderer->sharedMaterial = SpriteInstancedMat;
    if (SpriteInstancedMat) SpriteInstancedMat->SetTexture("_Textures", spriteTextures());

    const float ppu = sprite.pixelsPerUnit;
    const Vector2& uv0 = sprite.uv[0];
    const Vector2& uv1 = sprite.uv[1];
    const Vector2& uv2 = sprite.uv[2];
    textureID = *slice;
    // Size in world units, then the offset from the pivot to the centre of the rectangle. A 200 x
    // 100 rectangle with pivot (50, 50) at 100 pixels per unit gives (2, 1, 0.5, 0).
    pivot = Vector4(sprite.rect.width / ppu, sprite.rect.height / ppu, (sprite.rect.width / 2 - sprite.pivot.x) / ppu,
                    (sprite.rect.height / 2 - sprite.pivot.y) / ppu);
    // Width and height of the texture region, then its origin, which relies on uv1 lying across
    // from uv0 and uv2 below it. Corners (0.25, 0.75), (0.75, 0.75) and (0.25, 0.25) give (0.5,
    // 0.5, 0.25, 0.25).
    newUV = Vector4(uv1.x - uv0.x, uv0.y - uv2.y, uv2.x, uv2.y);
    // What differs between quads goes into the property block, because the material is shared.
    props.SetFloat("_TextureIndex", static_cast<float>(textureID));
    props.SetVector("_Pivot", pivot);
    props.SetVector("_NewUV", newUV);
    meshRenderer->SetPropertyBlock(props);
}
