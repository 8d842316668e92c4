/*
 * Builds components from JSON templates and checks the state they leave in the engine: materials,
 * property blocks, shader globals, cameras, probes and colliders. Component types are registered
 * before each test, then a template is parsed, instantiated and, where an effect works over time,
 * stepped. One template is a character model and the other a scene setup object. Both are also
 * copied, to show that references inside a copy lead to the copy's own parts. A parameterised
 * suite feeds in malformed field values and expects no object, an error in the log and nothing
 * left in the scene.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/DepthTextureMode.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/render/ReflectionProbe.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/UikitComponents.h"
#include "ui/effects/UIEffectComponentTypes.h"
#include "ui/layout/UILayoutComponentTypes.h"
#include "ui/objects/ObjectHelperComponentTypes.h"
#include "world/effects/BakeReflectionProbe.h"
#include "world/effects/CameraMatch.h"
#include "world/effects/ChangeMaterial_DeadComponent.h"
#include "world/effects/ChangeMaterial_PetrifyComponent.h"
#include "world/effects/ChangeModelColorComponent.h"
#include "world/effects/EnableCameraDepth.h"
#include "world/effects/ExponentialHeightFog.h"
#include "world/effects/FaceToCamera.h"
#include "world/effects/LightAddtiveComponent.h"
#include "world/effects/ModelManager.h"
#include "world/effects/PresentationComponentTypes.h"
#include "world/effects/SettingMaterialLightmapData.h"
#include "world/effects/ShaderGlobalColor.h"
#include "world/effects/SpriteMaterialSwitch.h"

namespace {

using platform::engine::SceneObject;
using platform::engine::Template;

// A reference of "." means the object that holds the component, while "Fx" names a child and also
// says which of its components is wanted. The heights matter to the tests below: the root stands
// at y = 2 and Fx one unit above it, so Fx is at world y = 3. The body colour has three numbers on
// purpose, to exercise the default alpha.
const char* kHero = R"({
  "name": "Hero",
  "transform": {"position": [0, 2, 0]},
  "components": [
    {"type": "Animator"},
    {"type": "ChangeMaterial_DeadComponent",
     "fields": {"mMaterial": {"shader": "Char/Dead", "name": "dead", "floats": {"_Edge": 0.1}}}},
    {"type": "ChangeMaterial_PetrifyComponent", "fields": {"mMaterial": {"shader": "Char/Stone", "name": "stone"}}},
    {"type": "ChangeModelColorComponent", "fields": {"mModelGameObject": {"ref": "."}}},
    {"type": "ModelManager",
     "fields": {"ShadowPositionOffset": 0.3, "SetEffectMats": [{"ref": "Fx", "component": "ParticleSystem"}]}}
  ],
  "children": [
    {"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "fields": {"materials": [
       {"shader": "Char/Body", "name": "body", "mainTexture": {"name": "body_tex", "width": 8, "height": 8},
        "colors": {"_FresnelCol": [0.1, 0.2, 0.3]}}]}}]},
    {"name": "Fx", "transform": {"position": [0, 1, 0]}, "components": [
       {"type": "ParticleSystem"},
       {"type": "ParticleSystemRenderer", "fields": {"sharedMaterial": {"shader": "Fx/Add", "name": "glow"}}}]}
  ]
})";

// Board refers to itself and to its sibling Cam by name, so a reference is not limited to objects
// below the one that holds the component. Component types with a namespace are given by their full
// dotted name. The numbers are picked to be recognisable when read back: fog height 12, a lightmap
// offset of 0.25, and a camera match height of 1600 against a screen of 2000.
const char* kScene = R"({
  "name": "SceneSetup",
  "components": [
    {"type": "GRB.TA.LightAddtiveComponent", "fields": {"CharacterRimColor": [0, 0.5, 1, 1]}},
    {"type": "Fogs.ExponentialHeightFog.ExponentialHeightFog", "fields": {"fogHeight": 12, "fogColor": [0.5, 0.5, 0.5]}},
    {"type": "SettingMaterialLightmapData", "fields": {
       "m_LightMaps": {"name": "Lightmap-0", "width": 64, "height": 64},
       "m_RendererInfo": [{"renderer": {"ref": "Ground", "component": "MeshRenderer"}, "lightmapData": [0.5, 0.5, 0.25, 0]}]}}
  ],
  "children": [
    {"name": "Ground", "components": [{"type": "MeshRenderer", "fields": {"shader": "Scene/Ground"}}]},
    {"name": "Cam", "components": [
       {"type": "Camera", "fields": {"fieldOfView": 40}},
       {"type": "EnableCameraDepth", "fields": {"depth": true}},
       {"type": "CameraMatch", "fields": {"height": 1600, "width": 1000}}]},
    {"name": "Probe", "components": [
       {"type": "ReflectionProbe", "fields": {"mode": 0}},
       {"type": "Core.Utils.Lightmap.BakeReflectionProbe", "fields": {"bakeTex": {"name": "sky", "width": 32, "height": 32}}}]},
    {"name": "Board", "components": [
       {"type": "SpriteRenderer"},
       {"type": "BoxCollider"},
       {"type": "SpriteMaterialSwitch", "fields": {"isEnableClick": false, "boxCollider": {"ref": "Board", "component": "BoxCollider"},
          "normalMaterial": {"shader": "Sprites/Default", "name": "normal"}, "switchMaterial": {"shader": "Sprites/Grey", "name": "grey"}}},
       {"type": "FaceToCamera", "fields": {"mCamera": {"ref": "Cam", "component": "Camera"}}},
       {"type": "Core.Utils.Extension.MeshRendererExtend"}]}
  ]
})";

struct ComponentTypesTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    // Runs again before each test, so the Register calls have to tolerate being repeated within
    // one process.
    void SetUp() override {
        // As the client starts: the ui sets register the engine kinds the effects share
        // (animators, particle systems, mesh and sprite renderers).
        platform::uikit::UikitComponents::Register();
        ObjectHelperComponentTypes::Register();
        UILayoutComponentTypes::Register();
        UIEffectComponentTypes::Register();
        PresentationComponentTypes::Register();
    }
};

TEST_F(ComponentTypesTest, AModelTemplateCarriesItsMaterialsEffectsAndReferences) {
    SceneObject* hero = Template::Parse(kHero, "Hero")->Instantiate();
    // On failure the last log entry is printed, since that is where a refused template gives its
    // reason. The empty check is needed because back() on an empty list is undefined.
    ASSERT_NE(hero, nullptr) << (fx.log.entries().empty() ? "" : fx.log.entries().back().text);
    auto* dead = hero->GetComponent<ChangeMaterial_DeadComponent>();
    // No step has run yet, so the component must have collected its meshes by the time Instantiate
    // returns. Only Body's skinned mesh counts; the particle renderer on Fx does not.
    ASSERT_EQ(dead->mMeshInfoList.size(), 1u);
    EXPECT_FLOAT_EQ(dead->mMaterial->GetFloat("_Edge"), 0.1f);
    auto* body = hero->transform().Find("Body")->sceneObject()->GetComponent<platform::engine::SkinnedMeshRenderer>();
    // Taken before the death effect starts, because the same material slot is read again
    // afterwards and must still lead to this texture.
    const auto bodyTexture = body->sharedMaterials()[0]->mainTexture();
    ASSERT_NE(bodyTexture, nullptr);
    EXPECT_EQ(bodyTexture->name(), "body_tex");
    // The template gives only three numbers for this colour, and the missing alpha is filled in as
    // 1.
    EXPECT_EQ(body->sharedMaterials()[0]->GetColor("_FresnelCol"), (platform::engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(hero->GetComponent<ChangeModelColorComponent>()->mSkinMeshs.size(), 1u);

    // With false as the first argument a single step is enough to reach the end value 1. The
    // bindings test passes true and sees the value move gradually instead.
    dead->PlayDead(false, 0, 1, 1);
    fx.Step();
    // The body now shows the dead look, which reads its picture from _Main_Texture. The body's own
    // texture has to be carried over to that slot, or the model would lose its skin.
    EXPECT_EQ(body->sharedMaterials()[0]->GetTexture("_Main_Texture"), bodyTexture);
    EXPECT_FLOAT_EQ(body->sharedMaterials()[0]->GetFloat("_StatueDegree"), 1);
    auto* fxRenderer =
        hero->transform().Find("Fx")->sceneObject()->GetComponent<platform::engine::ParticleSystemRenderer>();
    // Fx stands at world height 2 + 1 = 3, and 0.005 is added on top. The ShadowPositionOffset of
    // 0.3 does not enter into the value for effect materials.
    EXPECT_FLOAT_EQ(fxRenderer->sharedMaterial->GetFloat("_ShadowPostion"), 3.005f);
    // For the body the offset does count: 0.3 from the template, 2 for the height of the root and
    // 0.02 on top give 2.32.
    EXPECT_FLOAT_EQ(body->sharedMaterials()[0]->GetFloat("_ShadowPostion"), 0.3f + 2 + 0.02f);

    hero->GetComponent<ChangeMaterial_PetrifyComponent>()->PlayPetrify(false, 0, 1, 1);
    // Petrifying freezes the pose at once; no step is run between the call and this check.
    EXPECT_FLOAT_EQ(hero->GetComponent<platform::engine::Animator>()->speed(), 0);
}

TEST_F(ComponentTypesTest, ACopyOfAModelKeepsItsFieldsAndPointsIntoItself) {
    SceneObject* hero = Template::Parse(kHero, "Hero")->Instantiate();
    ASSERT_NE(hero, nullptr);
    SceneObject* copy = platform::engine::ObjectCopy::Instantiate(*hero);
    ASSERT_NE(copy, nullptr);
    auto* manager = copy->GetComponent<ModelManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FLOAT_EQ(manager->ShadowPositionOffset, 0.3f);
    ASSERT_EQ(manager->SetEffectMats.size(), 1u);
    ASSERT_TRUE(manager->SetEffectMats[0]);
    // Compared by address, so this fails if the copied reference still leads to the Fx child of
    // the original hero.
    EXPECT_EQ(manager->SetEffectMats[0]->sceneObject()->transform().parent(), &copy->transform());
    // The "." reference has to be turned into the copy itself. Left unmapped, recolouring the copy
    // would recolour the original.
    EXPECT_EQ(copy->GetComponent<ChangeModelColorComponent>()->mModelGameObject.Get(), copy);
    auto* dead = copy->GetComponent<ChangeMaterial_DeadComponent>();
    ASSERT_EQ(dead->mMeshInfoList.size(), 1u);
    // The collected mesh list has to hold the copy's own renderer; otherwise playing the death
    // look on the copy would change the original.
    EXPECT_NE(dead->mMeshInfoList[0].mesh.Get(),
              hero->transform().Find("Body")->sceneObject()->GetComponent<platform::engine::SkinnedMeshRenderer>());
    EXPECT_EQ(dead->mMaterial->name, "dead");
    ASSERT_NE(copy->GetComponent<platform::engine::Animator>(), nullptr);
    // A component type without a copier is reported only by a warning, so the log is searched to
    // catch a type that the checks above do not look at.
    EXPECT_FALSE(fx.log.Contains(platform::engine::LogType::Warning, "has no copier"))
        << "every part of the model is copied";
}

TEST_F(ComponentTypesTest, ASceneSetUpTemplateLightsFogsAndSetsUpItsCameraAndProbe) {
    // Set before the template is built, so that CameraMatch finds this screen size whenever it
    // first reads it.
    fx.engine->screen().width = 1000;
    fx.engine->screen().height = 2000;
    SceneObject* scene = Template::Parse(kScene, "SceneSetup")->Instantiate();
    ASSERT_NE(scene, nullptr) << (fx.log.entries().empty() ? "" : fx.log.entries().back().text);
    fx.Step(2, 0.1);
    using platform::engine::Shader;
    EXPECT_EQ(GetGlobalColor(Shader::PropertyToID("_CharacterRimColor")), (platform::engine::Color{0, 0.5f, 1, 1}));
    EXPECT_TRUE(Shader::IsKeywordEnabled("_EHFOG_ON"));
    // The vector packs several fog settings, and the height sits in its third component, hence z.
    EXPECT_FLOAT_EQ(Shader::GetGlobalVector("_EHFog_Density_Falloff_Height_StartDis").z, 12);

    auto* ground = scene->transform().Find("Ground")->sceneObject()->GetComponent<platform::engine::MeshRenderer>();
    platform::engine::MaterialPropertyBlock block;
    ground->GetPropertyBlock(block);
    // The scale and offset go into the renderer's property block, while the lightmap texture goes
    // into the material. That way renderers can share a material and still use different parts of
    // the lightmap.
    EXPECT_EQ(block.GetVector("_LightmapUV"), (platform::engine::Vector4{0.5f, 0.5f, 0.25f, 0}));
    ASSERT_NE(ground->sharedMaterial->GetTexture("_CustomLightmap"), nullptr);
    EXPECT_EQ(ground->sharedMaterial->GetTexture("_CustomLightmap")->name(), "Lightmap-0");

    SceneObject* cam = scene->transform().Find("Cam")->sceneObject();
    auto* camera = cam->GetComponent<platform::engine::Camera>();
    // Masked with Depth so that other flags in the mode do not affect the result.
    EXPECT_EQ(camera->depthTextureMode & platform::engine::DepthTextureMode::Depth,
              platform::engine::DepthTextureMode::Depth);
    // The view angle grows with the ratio of the real screen height to the match height: 40 * 2000
    // / 1600 = 50 degrees.
    EXPECT_NEAR(camera->fieldOfView(), 40 * 2000.0f / 1600.0f, 1e-3);

    auto* probe = scene->transform().Find("Probe")->sceneObject()->GetComponent<platform::engine::ReflectionProbe>();
    ASSERT_NE(probe->bakedTexture, nullptr);
    EXPECT_EQ(probe->bakedTexture->name(), "sky");

    SceneObject* board = scene->transform().Find("Board")->sceneObject();
    auto* sw = board->GetComponent<SpriteMaterialSwitch>();
    // The template sets isEnableClick to false, so switching the material also disables the
    // collider that boxCollider refers to.
    sw->SwitchMaterial();
    EXPECT_FALSE(board->GetComponent<platform::engine::BoxCollider>()->enabled());
    EXPECT_EQ(board->GetComponent<platform::engine::SpriteRenderer>()->sharedMaterial()->name, "grey");
    EXPECT_EQ(board->GetComponent<FaceToCamera>()->mCamera.Get(), camera);

    // Shader keywords and globals outlive the scene's objects, so the components have to reset
    // them while they are being destroyed. The checks below follow directly, without a step: the
    // fog keyword is off and the rim colour is back to opaque black.
    SceneObject::DestroyImmediate(scene);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_EHFOG_ON"));
    EXPECT_EQ(GetGlobalColor(Shader::PropertyToID("_CharacterRimColor")), (platform::engine::Color{0, 0, 0, 1}));
}

// The renderers' materials, meshes and sprites are set by code or effects, not by a template
// value the field round trip can sample: a copy of the scene carries them.
TEST_F(ComponentTypesTest, ACopyOfASceneCarriesItsRenderersMaterialsSpritesAndMeshes) {
    SceneObject* scene = Template::Parse(kScene, "SceneSetup")->Instantiate();
    ASSERT_NE(scene, nullptr) << (fx.log.entries().empty() ? "" : fx.log.entries().back().text);
    SceneObject* board = scene->transform().Find("Board")->sceneObject();
    auto* sprite = board->GetComponent<platform::engine::SpriteRenderer>();
    // Moves the sprite from "normal" to "grey", so the copy has to reflect the state at the time
    // of copying and not what a fresh instance of the template would show.
    board->GetComponent<SpriteMaterialSwitch>()->SwitchMaterial();
    sprite->SetColor({0.5f, 0.25f, 1, 0.75f});
    sprite->sprite = std::make_shared<platform::engine::Sprite>();
    // The template has no MeshFilter on Ground. Adding one here shows that components attached at
    // runtime are copied too.
    auto* filter = scene->transform().Find("Ground")->sceneObject()->AddComponent<platform::engine::MeshFilter>();
    filter->sharedMesh = std::make_shared<platform::engine::Mesh>("ground");

    SceneObject* copy = platform::engine::ObjectCopy::Instantiate(*scene);
    ASSERT_NE(copy, nullptr);
    auto* copiedSprite =
        copy->transform().Find("Board")->sceneObject()->GetComponent<platform::engine::SpriteRenderer>();
    ASSERT_NE(copiedSprite, nullptr);
    EXPECT_EQ(copiedSprite->color(), (platform::engine::Color{0.5f, 0.25f, 1, 0.75f}));
    // Compared by pointer: both renderers share one sprite, and the mesh below is shared in the
    // same way.
    EXPECT_EQ(copiedSprite->sprite, sprite->sprite);
    ASSERT_NE(copiedSprite->sharedMaterial(), nullptr);
    EXPECT_EQ(copiedSprite->sharedMaterial()->name, "grey");
    SceneObject* ground = copy->transform().Find("Ground")->sceneObject();
    auto* copiedRenderer = ground->GetComponent<platform::engine::MeshRenderer>();
    ASSERT_NE(copiedRenderer, nullptr);
    ASSERT_NE(copiedRenderer->sharedMaterial, nullptr);
    EXPECT_EQ(copiedRenderer->sharedMaterial->shaderName(), "Scene/Ground");
    ASSERT_NE(ground->GetComponent<platform::engine::MeshFilter>(), nullptr);
    EXPECT_EQ(ground->GetComponent<platform::engine::MeshFilter>()->sharedMesh, filter->sharedMesh);
    SceneObject::DestroyImmediate(copy);
    SceneObject::DestroyImmediate(scene);
}

// One malformed template. The name becomes part of the test name, so it must be unique and hold
// only letters, digits and underscores.
struct BadTemplate {
    const char* name;
    const char* json;
};

// Uses WithParamInterface and not TestWithParam, because ComponentTypesTest already derives from
// ::testing::Test and a second such base would be ambiguous.
class BadTemplateTest : public ComponentTypesTest, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(BadTemplateTest, IsRefusedWithOneErrorLineAndLeavesNothing) {
    // The refusal shows up as a null result of Instantiate. The name passed to Parse appears in
    // the error text, which is why the next check looks for "Template Bad:".
    EXPECT_EQ(Template::Parse(GetParam().json, "Bad")->Instantiate(), nullptr);
    EXPECT_TRUE(fx.log.Contains(platform::engine::LogType::Error, "Template Bad:"));
    // Each case names its root "Bad", so an object that was created before the faulty field was
    // reached would be found here.
    EXPECT_EQ(SceneObject::Find("Bad"), nullptr);
}

// Each case breaks one rule: a material must be an object, a colour needs more than two numbers, a
// texture needs its size, a list field must be a list and a number field a number. In
// rendererOfWrongType the referenced BoxCollider does exist, so the refusal comes from its type
// and not from a failed lookup.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplateTest,
    ::testing::Values(
        BadTemplate{
            "materialNotObject",
            R"({"name": "Bad", "components": [{"type": "ChangeMaterial_DeadComponent", "fields": {"mMaterial": 3}}]})"},
        BadTemplate{
            "shortColour",
            R"({"name": "Bad", "components": [{"type": "GRB.TA.LightAddtiveComponent", "fields": {"CharacterRimColor": [1, 0]}}]})"},
        BadTemplate{
            "textureWithoutSize",
            R"({"name": "Bad", "components": [{"type": "Core.Utils.Lightmap.BakeReflectionProbe", "fields": {"bakeTex": {"name": "x"}}}]})"},
        BadTemplate{
            "rendererOfWrongType",
            R"({"name": "Bad", "components": [{"type": "BoxCollider"}, {"type": "SettingMaterialLightmapData", "fields": {"m_RendererInfo": [{"renderer": {"ref": ".", "component": "BoxCollider"}}]}}]})"},
        BadTemplate{"effectsNotList",
                    R"({"name": "Bad", "components": [{"type": "ModelManager", "fields": {"SetEffectMats": 1}}]})"},
        BadTemplate{
            "offsetNotNumber",
            R"({"name": "Bad", "components": [{"type": "ModelManager", "fields": {"ShadowPositionOffset": "high"}}]})"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
