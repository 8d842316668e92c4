/*
 * Checks the resources that players with the same animation guid have in common: base mesh,
 * keyword materials, matrix texture and culling group. Unit calls Init with all pieces, which
 * registers the player in the manager at once; later ticks choose meshes by distance, update
 * visibility and write the shader values of drawn frames. The set lives as long as one of its
 * players does, so tests destroy their objects at the end and can then expect an empty manager.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "arena/skinning/GPUSkinningPlayerMonoManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

using namespace platform::engine;

namespace {

// Raw matrix-texture bytes whose pixel p holds (p, p + 0.5, -p, 1) as halves.
std::vector<std::uint8_t> RawPixels(int count) {
    // Four halves of two bytes make 8 bytes a pixel, so RawPixels(8) yields 64 bytes, just what a
    // 4 x 2 texture takes.
    std::vector<std::uint8_t> bytes;
    for (int p = 0; p < count; ++p)
        for (float v : {float(p), p + 0.5f, -float(p), 1.0f}) {
            const std::uint16_t h = RawTexture::FloatToHalf(v);
            // Low byte first; the swapped order would decode to other numbers.
            bytes.push_back(static_cast<std::uint8_t>(h & 0xff));
            bytes.push_back(static_cast<std::uint8_t>(h >> 8));
        }
    return bytes;
}

struct SharedResources : ::testing::Test {
    kdvtest::EngineFixture fx;
    std::shared_ptr<GPUSkinningAnimation> anim = [] {
        auto a = std::make_shared<GPUSkinningAnimation>();
        a->guid = "soldier-guid";
        // Two bones at three pixels each make 6 pixels per frame, so the 8 pixels of the texture
        // hold one whole frame and the start of a second.
        a->bones.resize(2);
        a->textureWidth = 4;
        a->textureHeight = 2;
        // Two distances make three bands, below 10, 10 to 20 and beyond, yet there is a single LOD
        // mesh. That leaves the farthest band without a mesh of its own.
        a->lodDistances = {10, 20};
        a->lodMeshes = {std::make_shared<Mesh>()};
        a->clips = {{"idle", 1.0f, 30, GPUSkinningWrapMode::Loop}};
        // Equal to the pixels per frame (2 * 3) by value, though the two reach the shader through
        // different properties.
        a->clips[0].pixelSegmentation = 6;
        return a;
    }();
    std::shared_ptr<const std::vector<std::uint8_t>> raw =
        std::make_shared<const std::vector<std::uint8_t>>(RawPixels(8));
    MeshPtr baseMesh = std::make_shared<Mesh>();
    GPUSkinningPlayerMonoManager& manager = GPUSkinningPlayerMono::playerManager();

    GPUSkinningPlayerMono* Unit(const char* name, float x, MeshPtr mesh) {
        SceneObject* o = SceneObject::Create(name);
        // The units differ in x alone, and this is what puts them into different distance bands.
        o->transform().SetPosition(Vector3(x, 0, 0));
        auto* mono = o->AddComponent<GPUSkinningPlayerMono>();
        mono->Init(anim, std::move(mesh), std::make_shared<Material>("GPUSkinning/Unlit", name), raw);
        return mono;
    }
};

TEST_F(SharedResources, PlayersOfOneGuidShareOneSetWhichGoesWithTheLastPlayer) {
    GPUSkinningPlayerMono* a = Unit("a", 5, baseMesh);
    GPUSkinningPlayerMono* b = Unit("b", 25, std::make_shared<Mesh>());
    ASSERT_EQ(manager.items.size(), 1u);
    // A plain pointer into the manager's list. It may be used while a player is left, and so not
    // after b is destroyed.
    GPUSkinningPlayerResources* res = manager.items[0].get();
    EXPECT_EQ(a->resources, res);
    EXPECT_EQ(b->resources, res);
    EXPECT_EQ(res->mesh, baseMesh);  // the second player's mesh and material are ignored
    EXPECT_EQ(res->players.size(), 2u);
    EXPECT_EQ(res->cullingBounds.size, 2);

    // One material per GPUSkinningMaterialState, in the order of kGPUSkinningKeywords, so that the
    // state can serve as index. Each has a single keyword enabled, which is also its name.
    ASSERT_EQ(res->mtrls.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        const KeywordMaterial& m = *res->mtrls[static_cast<std::size_t>(k)].material;
        EXPECT_EQ(m.name, kGPUSkinningKeywords[static_cast<std::size_t>(k)]);
        EXPECT_EQ(m.keywords().size(), 1u);
        EXPECT_TRUE(m.IsKeywordEnabled(m.name));
        EXPECT_TRUE(m.enableInstancing);
        EXPECT_EQ(m.shaderName(), "GPUSkinning/Unlit");
    }
    ASSERT_NE(res->texture, nullptr);
    EXPECT_EQ(res->texture->name(), "GPUSkinningTextureMatrix");
    EXPECT_EQ(res->texture->filterMode, FilterMode::Point);
    EXPECT_FALSE(res->texture->isReadable());

    // Removing a player must take its culling bounds along, or the bounds and the players would no
    // longer match by index.
    SceneObject::DestroyImmediate(a->sceneObject());
    ASSERT_EQ(manager.items.size(), 1u);
    EXPECT_EQ(res->players.size(), 1u);
    EXPECT_EQ(res->cullingBounds.size, 1);
    SceneObject::DestroyImmediate(b->sceneObject());
    EXPECT_TRUE(manager.items.empty());
}

TEST_F(SharedResources, DistanceBandsChooseTheMeshAndVisibilityFollowsTheCullingGroup) {
    GPUSkinningPlayerMono* nearUnit = Unit("near", 5, baseMesh);
    GPUSkinningPlayerMono* midUnit = Unit("mid", 15, std::make_shared<Mesh>());
    GPUSkinningPlayerMono* farUnit = Unit("far", 40, std::make_shared<Mesh>());
    fx.Step(3);
    GPUSkinningPlayerResources* res = nearUnit->resources;
    ASSERT_NE(res, nullptr);
    for (auto* u : {nearUnit, midUnit, farUnit}) ASSERT_NE(u->Player(), nullptr);
    // The mid and far units were created with meshes of their own, but what they show comes from
    // the shared set: its base mesh or this LOD mesh.
    const MeshPtr lod = anim->lodMeshes[0];
    EXPECT_EQ(nearUnit->Player()->shownMesh(), baseMesh);
    EXPECT_EQ(midUnit->Player()->shownMesh(), lod);
    EXPECT_EQ(farUnit->Player()->shownMesh(), lod);  // band 2 takes the last mesh there is
    EXPECT_TRUE(farUnit->Player()->Visible());

    // Switching LOD acts at once, without a tick, and falls back to the base mesh of the set
    // rather than to the mesh passed for this unit.
    farUnit->Player()->SetLODEnabled(false);
    EXPECT_EQ(farUnit->Player()->shownMesh(), baseMesh);
    farUnit->Player()->SetLODEnabled(true);
    EXPECT_EQ(farUnit->Player()->shownMesh(), lod);

    // Index 2 is the far unit, the third to be created. The player learns of the change on the
    // next tick.
    res->cullingGroup->SetSeen(2, false);
    fx.Step();
    EXPECT_FALSE(farUnit->Player()->Visible());
    EXPECT_TRUE(nearUnit->Player()->Visible());
    for (auto* u : {nearUnit, midUnit, farUnit}) SceneObject::DestroyImmediate(u->sceneObject());
    EXPECT_TRUE(manager.items.empty());
}

TEST_F(SharedResources, DrawnFramesWriteThePlayingValuesAndTheVariantGetsTextureAndSizes) {
    GPUSkinningPlayerMono* unit = Unit("unit", 0, baseMesh);
    // At 30 frames a second, 0.1 s is three frames, so the second tick lands on a new frame index
    // and draws it.
    fx.Step(1, 0.1);
    fx.Step(1, 0.1);
    GPUSkinningPlayer* player = unit->Player();
    ASSERT_NE(player, nullptr);
    const Vector4 frame = player->Mpb().GetVector(std::string(GPUSkinningShaderProperty::FrameIndexPixelSegmentation));
    // The second value is the clip's pixelSegmentation, passed on unchanged.
    EXPECT_EQ(frame, Vector4(static_cast<float>(player->lastPlayingFrameIndex), 6, 0, 0));
    // Without a fade the outgoing clip's values are not written at all, rather than written as
    // zeros.
    EXPECT_FALSE(
        player->Mpb().HasVector(std::string(GPUSkinningShaderProperty::FrameIndexPixelSegmentationBlendCrossFade)));
    const KeywordMaterial* variant = player->sharedMaterial();
    ASSERT_NE(variant, nullptr);
    EXPECT_TRUE(variant->IsKeywordEnabled("ROOTOFF_BLENDOFF"));
    // Width, height, then pixels per frame: 2 bones * 3 = 6.
    EXPECT_EQ(variant->GetVector(std::string(GPUSkinningShaderProperty::TextureSizeNumPixelsPerFrame)),
              Vector4(4, 2, 6, 0));
    EXPECT_EQ(variant->GetTexture(std::string(GPUSkinningShaderProperty::TextureMatrix)), unit->resources->texture);
    SceneObject::DestroyImmediate(unit->sceneObject());
}

TEST_F(SharedResources, MissingInputsGiveNoPlayerAndTheTextureNeedsExactlyItsBytes) {
    auto* mono = SceneObject::Create("no-material")->AddComponent<GPUSkinningPlayerMono>();
    // With the material null, Init leaves no half-built set behind in the manager.
    mono->Init(anim, baseMesh, nullptr, raw);
    EXPECT_EQ(mono->Player(), nullptr);
    EXPECT_TRUE(manager.items.empty());

    EXPECT_EQ(GPUSkinningUtil::CreateTexture(nullptr, anim.get()), nullptr);
    EXPECT_EQ(GPUSkinningUtil::CreateTexture(raw.get(), nullptr), nullptr);
    // 63 of the 64 bytes: a single missing byte is enough for the texture to be refused.
    const std::vector<std::uint8_t> shortBytes(raw->begin(), raw->end() - 1);
    EXPECT_EQ(GPUSkinningUtil::CreateTexture(&shortBytes, anim.get()), nullptr);

    RawTexture texture(4, 2);
    ASSERT_TRUE(texture.LoadRawTextureData(*raw));
    // Frame 1 of two bones starts at 0 + 1 * 2 * 3 = pixel 6, and the next one is 7, which
    // RawPixels filled with (7, 7.5, -7, 1).
    EXPECT_EQ(texture.GetPixelHalf(GPUSkinningFrameFirstPixel(2, 0, 1) + 1), Vector4(7, 7.5f, -7, 1));
    texture.Apply(false, true);
    // The bytes have the right length, but the second argument of Apply has made the texture
    // unreadable, and loading is refused from then on.
    EXPECT_FALSE(texture.LoadRawTextureData(*raw));
}

}  // namespace
