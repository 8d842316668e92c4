/*
 * Checks scene components that push their settings into global state: shader colours, vectors and
 * keywords, the built-in fog switch, and the camera's field of view and depth flags. Each test
 * starts its own engine, adds components to new objects and reads the globals or the camera back.
 * Since globals have one value for all components, several tests look at who wrote last and at
 * what disabling a component resets.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/DepthTextureMode.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/scene/SceneObject.h"
#include "world/effects/CameraMatch.h"
#include "world/effects/EnableCameraDepth.h"
#include "world/effects/ExponentialHeightFog.h"
#include "world/effects/LightAddtiveComponent.h"
#include "world/effects/ShaderGlobalColor.h"

namespace {

using platform::engine::Color;
using platform::engine::SceneObject;
using platform::engine::Shader;
using platform::engine::Vector4;

using Fogs::ExponentialHeightFog::ExponentialHeightFog;
using GRB::TA::LightAddtiveComponent;

// The reset value of the character colours: black, but with alpha 1.
const Color kBlack{0, 0, 0, 1};

TEST(LightAddtiveComponent, LastWrittenHoldsUntilTheLastOneIsDisabled) {
    kdvtest::EngineFixture fx;
    auto* a = SceneObject::Create("a")->AddComponent<LightAddtiveComponent>();
    a->CharacterRimColor = {1, 0, 0, 1};
    // The component is already enabled when its fields change, so OnValidate is what pushes the
    // new values to the shader.
    a->OnValidate();
    auto* b = SceneObject::Create("b")->AddComponent<LightAddtiveComponent>();
    b->CharacterRimColor = {0, 1, 0, 1};
    b->CharacterAddSpecColor = {0.5f, 0.5f, 0.5f, 1};
    b->OnValidate();
    EXPECT_EQ(LightAddtiveComponent::scriptNum, 2);
    EXPECT_EQ(GetGlobalColor(Shader::PropertyToID("_CharacterRimColor")), (Color{0, 1, 0, 1}));
    EXPECT_EQ(GetGlobalColor(Shader::PropertyToID("_CharacterAddSpecColor")), (Color{0.5f, 0.5f, 0.5f, 1}));
    // Neither component sets this colour, so it shows the default white.
    EXPECT_EQ(GetGlobalColor(Shader::PropertyToID("_CharacterLightColor")), (Color{1, 1, 1, 1}));

    // One component is still enabled, so nothing is reset and the values b wrote stay.
    a->SetEnabled(false);
    EXPECT_EQ(GetGlobalColor(Shader::PropertyToID("_CharacterRimColor")), (Color{0, 1, 0, 1}));
    b->SetEnabled(false);
    EXPECT_EQ(LightAddtiveComponent::scriptNum, 0);
    // With the count at 0 all six colours are reset, including those the test never changed.
    for (const char* name : {"_CharacterLightColor", "_CharacterEnvLightTint", "_CharacterViewLightColor",
                             "_CharacterRimColor", "_CharacterAddDiffuseColor", "_CharacterAddSpecColor"})
        EXPECT_EQ(GetGlobalColor(Shader::PropertyToID(name)), kBlack) << name;
}

TEST(ExponentialHeightFog, WritesGlobalsAndKeywordAndResetsThemWhenDisabled) {
    kdvtest::EngineFixture fx;
    auto* fog = SceneObject::Create("fog")->AddComponent<ExponentialHeightFog>();
    auto* other = SceneObject::Create("fog2")->AddComponent<ExponentialHeightFog>();
    EXPECT_TRUE(Shader::IsKeywordEnabled("_EHFOG_ON"));
    // One vector packs density, falloff, height and start distance in that order. The numbers are
    // the component's defaults; fogHeight goes to z, as the 12 below shows.
    EXPECT_EQ(Shader::GetGlobalVector("_EHFog_Density_Falloff_Height_StartDis"), Vector4(0.5f, 4, 28, -10));
    EXPECT_EQ(Shader::GetGlobalVector("_EHFog_InscatteringExp_GradientDis"), Vector4(13, 50, 0, 0));

    fog->fogColor = {0.2f, 0.3f, 0.4f, 1};
    fog->fogHeight = 12;
    fog->OnValidate();
    EXPECT_EQ(GetGlobalColor(ExponentialHeightFog::spId_EHFog_Color), (Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(Shader::GetGlobalVector("_EHFog_Density_Falloff_Height_StartDis").z, 12);

    // The other fog stays enabled, yet the globals are reset.
    fog->SetEnabled(false);
    EXPECT_TRUE(other->enabled());
    EXPECT_FALSE(Shader::IsKeywordEnabled("_EHFOG_ON"));
    // Reset means white for the colour but zero for both packed vectors.
    EXPECT_EQ(GetGlobalColor(ExponentialHeightFog::spId_EHFog_Color), (Color{1, 1, 1, 1}));
    EXPECT_EQ(Shader::GetGlobalVector("_EHFog_Density_Falloff_Height_StartDis"), Vector4(0, 0, 0, 0));
    EXPECT_EQ(Shader::GetGlobalVector("_EHFog_InscatteringExp_GradientDis"), Vector4(0, 0, 0, 0));
}

TEST(ExponentialHeightFog, KeepsTheBuiltInFogOffWhileActive) {
    kdvtest::EngineFixture fx;
    auto* fog = SceneObject::Create("fog")->AddComponent<ExponentialHeightFog>();
    fx.Step();
    // Switches the built-in fog on from outside; the active component turns it off again on the
    // next frame, not only when it is enabled.
    platform::engine::RenderSettings::SetFog(true);
    fx.Step();
    EXPECT_FALSE(platform::engine::RenderSettings::fog());
    // Once disabled the component leaves the setting alone, so the same write now survives a
    // frame.
    fog->SetEnabled(false);
    platform::engine::RenderSettings::SetFog(true);
    fx.Step();
    EXPECT_TRUE(platform::engine::RenderSettings::fog());
    // Puts the setting back off for whatever runs next.
    platform::engine::RenderSettings::SetFog(false);
}

TEST(ExponentialHeightFog, ShaderGlobalKeywordSwitchesOnlyOnChange) {
    kdvtest::EngineFixture fx;
    ExponentialHeightFog::EnableShaderGlobalKeyword("_SOME_KEY", true);
    ExponentialHeightFog::EnableShaderGlobalKeyword("_SOME_KEY", true);
    EXPECT_TRUE(Shader::IsKeywordEnabled("_SOME_KEY"));
    ExponentialHeightFog::EnableShaderGlobalKeyword("_SOME_KEY", false);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_SOME_KEY"));
}

// A screen size with the expected multiplier of the field of view the camera starts with.
struct CameraMatchCase {
    int screenWidth, screenHeight;
    float factor;
};

class CameraMatchTest : public ::testing::TestWithParam<CameraMatchCase> {};

TEST_P(CameraMatchTest, FieldOfViewGrowsOnlyOnTallerScreens) {
    kdvtest::EngineFixture fx;
    // The screen size is set before the component exists, so its first frame already sees it.
    fx.engine->screen().width = GetParam().screenWidth;
    fx.engine->screen().height = GetParam().screenHeight;
    SceneObject* go = SceneObject::Create("cam");
    auto* camera = go->AddComponent<platform::engine::Camera>();
    camera->SetFieldOfView(40);
    go->AddComponent<CameraMatch>();
    fx.Step();
    EXPECT_NEAR(camera->fieldOfView(), 40 * GetParam().factor, 1e-3);
}

// The reference shape is 1920 / 1080 ≈ 1.78. At 2400 / 1080 ≈ 2.22 the screen is 1.25 times
// taller, so 40° becomes 50°. 540 by 960 has the same shape and gives 1. 1536 by 2048 is only
// 1.33, which would scale by 0.75, but the factor never falls below 1.
INSTANTIATE_TEST_SUITE_P(Screens, CameraMatchTest,
                         ::testing::Values(CameraMatchCase{1080, 2400, 1.25f}, CameraMatchCase{1080, 1920, 1.0f},
                                           CameraMatchCase{540, 960, 1.0f}, CameraMatchCase{1536, 2048, 1.0f}));

TEST(EnableCameraDepth, AddsTheAskedFlagsAndRemovesNone) {
    kdvtest::EngineFixture fx;
    SceneObject* go = SceneObject::Create("cam");
    // Kept inactive while it is set up, so the component is first enabled by SetActive(true), with
    // depthNormal already chosen.
    go->SetActive(false);
    auto* camera = go->AddComponent<platform::engine::Camera>();
    camera->depthTextureMode = platform::engine::DepthTextureMode::MotionVectors;
    auto* depth = go->AddComponent<EnableCameraDepth>();
    depth->depthNormal = true;
    go->SetActive(true);
    // The flag is combined with what the camera had: MotionVectors survives, and nothing beyond
    // the asked DepthNormals is added.
    EXPECT_EQ(camera->depthTextureMode,
              platform::engine::DepthTextureMode::MotionVectors | platform::engine::DepthTextureMode::DepthNormals);
}

}  // namespace
