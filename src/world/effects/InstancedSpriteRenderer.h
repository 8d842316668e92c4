#pragma once
#include <map>
#include <memory>
#include <optional>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/render/Texture2DArray.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

// Turns a large sprite into an instanced quad: its texture is copied once into a shared
// texture array, and the quad samples its slice through per-renderer property-block values,
// so every such sprite draws with one material.
class InstancedSpriteRenderer : public platform::engine::Component {
public:
    static constexpr int kArraySlices = 128;
    static constexpr int kInstancedTextureSize = 1024;

    using TextureIndexMap = std::map<std::weak_ptr<platform::engine::Texture2D>, int,
                                     std::owner_less<std::weak_ptr<platform::engine::Texture2D>>>;

    platform::engine::MeshPtr quadMesh;
    platform::engine::Vector4 pivot{0, 0, 0, 0};
    platform::engine::Vector4 newUV{0, 0, 0, 0};
    platform::engine::MaterialPtr SpriteInstancedMat;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("quadMesh", &InstancedSpriteRenderer::quadMesh, Template | Copy);
        d.Field("SpriteInstancedMat", &InstancedSpriteRenderer::SpriteInstancedMat, Template | Copy);
    }
    platform::engine::MaterialPropertyBlock props;
    int textureID = 0;
    bool t = false;

    // Shared by every instanced sprite of the current engine: texture -> slice, the array and
    // the number of slices used.
    static TextureIndexMap& textureIndexes();
    static platform::engine::Texture2DArrayPtr& spriteTextures();
    static int& spriteTextureCount();

    void SpriteInstancedSettings();

private:
    // The slice holding the texture, copying it in when new; nullopt when it cannot go in.
    static std::optional<int> SliceOf(const platform::engine::Texture2DPtr& texture);
};
