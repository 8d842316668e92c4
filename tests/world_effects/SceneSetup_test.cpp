/*
 * Checks three components that prepare a scene: one hands lightmap data to renderers, one binds a
 * stored texture to a reflection probe, and one turns an object to match a camera. The first two
 * do their work when they become enabled, so the tests either fill in the fields while the object
 * is inactive or switch the component off and on again. The camera component works in fixed steps
 * and needs the engine to be stepped.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ReflectionProbe.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "world/effects/BakeReflectionProbe.h"
#include "world/effects/FaceToCamera.h"
#include "world/effects/SettingMaterialLightmapData.h"

namespace {

using platform::engine::Material;
using platform::engine::MaterialPropertyBlock;
using platform::engine::MeshRenderer;
using platform::engine::SceneObject;
using platform::engine::Texture;
using platform::engine::Vector3;
using platform::engine::Vector4;

struct LightmapTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    std::shared_ptr<Material> ground = std::make_shared<Material>("Scene/Lightmapped", "ground");
    std::shared_ptr<Texture> lightmap = std::make_shared<Texture>("Lightmap-0", 256, 256);

    // All renderers made here share the one ground material, so a change to that material shows on
    // each of them.
    MeshRenderer* MakeRenderer(const std::string& name) {
        auto* r = SceneObject::Create(name)->AddComponent<MeshRenderer>();
        r->sharedMaterial = ground;
        return r;
    }
};

TEST_F(LightmapTest, EachRendererGetsItsScaleAndOffsetWhileTheMaterialStaysShared) {
    MeshRenderer* a = MakeRenderer("a");
    MeshRenderer* b = MakeRenderer("b");
    MaterialPropertyBlock existing;
    // A value set before the lightmap component runs, to prove that it adds to the renderer's
    // block and does not replace it.
    existing.SetVector("_Tint", {1, 0, 0, 1});
    a->SetPropertyBlock(existing);

    SceneObject* holder = SceneObject::Create("lightmaps");
    // Inactive while the fields are filled in; otherwise the component would be enabled with no
    // lightmap and no list and would write nothing.
    holder->SetActive(false);
    auto* data = holder->AddComponent<SettingMaterialLightmapData>();
    data->m_LightMaps = lightmap;
    // The empty entry stands between two valid ones, so the test fails if a missing renderer ends
    // the loop before b is reached.
    data->m_RendererInfo = std::vector<SettingMaterialLightmapData::RendererInfo>{
        {a, {0.5f, 0.5f, 0, 0}}, {nullptr, {9, 9, 9, 9}}, {b, {0.5f, 0.5f, 0.5f, 0}}};
    holder->SetActive(true);

    MaterialPropertyBlock readA, readB;
    a->GetPropertyBlock(readA);
    b->GetPropertyBlock(readB);
    EXPECT_EQ(readA.GetVector("_LightmapUV"), (Vector4{0.5f, 0.5f, 0, 0}));
    EXPECT_EQ(readA.GetVector("_Tint"), (Vector4{1, 0, 0, 1})) << "the renderer's own values are kept";
    EXPECT_EQ(readB.GetVector("_LightmapUV"), (Vector4{0.5f, 0.5f, 0.5f, 0}));
    EXPECT_FALSE(readB.HasVector("_Tint")) << "one renderer's values do not leak into the next";
    EXPECT_EQ(a->sharedMaterial, ground);
    // Writing through an instance would give each renderer its own material, so the component has
    // to use the shared one.
    EXPECT_FALSE(a->hasMaterialInstance());
    EXPECT_EQ(ground->GetTexture("_CustomLightmap"), lightmap);
    EXPECT_TRUE(data->block.has_value());

    // The block exists only while the component is enabled.
    data->SetEnabled(false);
    EXPECT_FALSE(data->block.has_value());
}

// Covers both halves: a renderer list without a lightmap, and a lightmap without a list. In either
// case neither the property block nor the shared material may change.
TEST_F(LightmapTest, NothingIsWrittenWithoutLightmapOrRendererList) {
    MeshRenderer* a = MakeRenderer("a");
    SceneObject* holder = SceneObject::Create("noLightmap");
    holder->SetActive(false);
    auto* noLightmap = holder->AddComponent<SettingMaterialLightmapData>();
    noLightmap->m_RendererInfo = std::vector<SettingMaterialLightmapData::RendererInfo>{{a, {2, 2, 0, 0}}};
    holder->SetActive(true);
    auto* noList = SceneObject::Create("noList")->AddComponent<SettingMaterialLightmapData>();
    noList->m_LightMaps = lightmap;
    // The object was already active when the lightmap was assigned, so the component is switched
    // off and on to make it run with the field set.
    noList->SetEnabled(false);
    noList->SetEnabled(true);

    MaterialPropertyBlock read;
    a->GetPropertyBlock(read);
    EXPECT_FALSE(read.HasVector("_LightmapUV"));
    EXPECT_EQ(ground->GetTexture("_CustomLightmap"), nullptr);
    EXPECT_FALSE(noLightmap->block.has_value());
    EXPECT_FALSE(noList->block.has_value());
}

// The texture is replaced only when the probe is in baked mode and a texture is stored; the cases
// switch off one condition at a time.
struct ProbeCase {
    const char* name;
    platform::engine::ReflectionProbeMode mode;
    bool stored;   // bakeTex set
    bool rebound;  // the probe shows bakeTex afterwards
};

class BakeReflectionProbeTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(BakeReflectionProbeTest, BindsTheStoredCubemapOnlyToABakedProbe) {
    kdvtest::EngineFixture fx;
    const ProbeCase& c = GetParam();
    SceneObject* go = SceneObject::Create("probe");
    go->SetActive(false);
    auto* probe = go->AddComponent<platform::engine::ReflectionProbe>();
    probe->mode = c.mode;
    auto original = std::make_shared<Texture>("probe-bake", 128, 128);
    probe->bakedTexture = original;
    auto* bake = go->AddComponent<Core::Utils::Lightmap::BakeReflectionProbe>();
    auto stored = std::make_shared<Texture>("stored", 128, 128);
    if (c.stored) bake->bakeTex = stored;
    go->SetActive(true);
    EXPECT_EQ(bake->probe.Get(), probe);
    // With nothing stored, the probe must keep its original texture and not be given a null one.
    EXPECT_EQ(probe->bakedTexture, c.rebound ? stored : original);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BakeReflectionProbeTest,
    ::testing::Values(ProbeCase{"baked", platform::engine::ReflectionProbeMode::Baked, true, true},
                      ProbeCase{"realtime", platform::engine::ReflectionProbeMode::Realtime, true, false},
                      ProbeCase{"nothingStored", platform::engine::ReflectionProbeMode::Baked, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(BakeReflectionProbe, EditorSideKeepsTheProbesTextureAndAMissingProbeIsHarmless) {
    kdvtest::EngineFixture fx;
    SceneObject* go = SceneObject::Create("probe");
    auto* probe = go->AddComponent<platform::engine::ReflectionProbe>();
    auto* bake = go->AddComponent<Core::Utils::Lightmap::BakeReflectionProbe>();
    auto baked = std::make_shared<Texture>("fresh", 64, 64);
    probe->bakedTexture = baked;
    // Works in the opposite direction to enabling: here the probe's texture is taken over into
    // bakeTex.
    bake->BindingBakeTex();
    EXPECT_EQ(bake->bakeTex, baked);

    auto* lone = SceneObject::Create("lone")->AddComponent<Core::Utils::Lightmap::BakeReflectionProbe>();
    lone->bakeTex = baked;
    // Runs the enable path with a texture stored but no probe on the object, which has to pass
    // without effect.
    lone->SetEnabled(false);
    lone->SetEnabled(true);
    lone->BindingBakeTex();
    EXPECT_EQ(lone->probe.Get(), nullptr);
}

TEST(FaceToCamera, TurnsToTheGivenOrTheMainCameraEachFixedStep) {
    kdvtest::EngineFixture fx;
    SceneObject* mainCam = SceneObject::Create("main");
    mainCam->SetTag("MainCamera");
    mainCam->AddComponent<platform::engine::Camera>();
    mainCam->transform().SetLocalEulerAngles({30, 45, 0});
    SceneObject* sideCam = SceneObject::Create("side");
    auto* side = sideCam->AddComponent<platform::engine::Camera>();
    sideCam->transform().SetLocalEulerAngles({0, -90, 0});
    // Straight down: the world up is no reference there.
    SceneObject* downCam = SceneObject::Create("down");
    auto* down = downCam->AddComponent<platform::engine::Camera>();
    // Looking straight down makes the view direction parallel to the world up. A rotation built
    // from those two has no defined sideways axis and could turn into NaN, which the isnan check
    // below would reveal.
    downCam->transform().SetLocalEulerAngles({90, 0, 0});

    // Has no camera of its own and so follows the one tagged MainCamera.
    auto* billboard = SceneObject::Create("billboard")->AddComponent<FaceToCamera>();
    auto* sideBoard = SceneObject::Create("sideBoard")->AddComponent<FaceToCamera>();
    sideBoard->mCamera = side;
    auto* downBoard = SceneObject::Create("downBoard")->AddComponent<FaceToCamera>();
    downBoard->mCamera = down;
    fx.Step(2, 0.1);  // fixed steps begin once the components have started

    const auto near = [](const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-4f; };
    // The board takes over the camera's viewing direction; it is not aimed at the camera's
    // position.
    EXPECT_TRUE(near(billboard->transform().forward(), mainCam->transform().forward()));
    EXPECT_TRUE(near(sideBoard->transform().forward(), sideCam->transform().forward()));
    EXPECT_TRUE(near(downBoard->transform().forward(), downCam->transform().forward()));
    EXPECT_FALSE(std::isnan(downBoard->transform().rotation().w));

    // No camera at all: the billboard keeps its rotation.
    SceneObject::DestroyImmediate(mainCam);
    // The side and down cameras still exist, but they are not tagged as the main camera, so the
    // orphan must not pick one of them.
    auto* orphan = SceneObject::Create("orphan")->AddComponent<FaceToCamera>();
    orphan->transform().SetLocalEulerAngles({0, 10, 0});
    const auto before = orphan->transform().rotation();
    fx.Step(1, 0.1);
    // Compared exactly, because the rotation must be left untouched and not recomputed to
    // something close.
    EXPECT_EQ(orphan->transform().rotation(), before);
}

}  // namespace
