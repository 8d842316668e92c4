/*
 * Components that change a model's look are run against real scene objects, and the resulting
 * material values are read back. Each test builds an EngineFixture first, then a model, then the
 * component, since components gather the meshes and initial values of the model when they come
 * alive. Time passes through fx.Step, which takes a number of frames and a frame length in
 * seconds, so the expected ramp values can be worked out by hand. A recurring check is that
 * originals or shared materials stay untouched while copies or instances carry the effect.
 */
#include <gtest/gtest.h>

#include "EffectTestModels.h"
#include "TestSupport.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "world/effects/ChangeMaterial_DeadComponent.h"
#include "world/effects/ChangeMaterial_PetrifyComponent.h"
#include "world/effects/ChangeModelColorComponent.h"
#include "world/effects/ChangeModelFresnelColorComponent.h"
#include "world/effects/ModelManager.h"

namespace {

using effecttest::MakeModel;
using platform::engine::Color;
using platform::engine::MaterialPtr;
using platform::engine::SceneObject;
using platform::engine::SkinnedMeshRenderer;

// One value per material slot, mesh after mesh, so a single loop can check that the whole model
// moves together.
std::vector<float> StatueDegrees(const effecttest::Model& model) {
    std::vector<float> out;
    for (auto* mesh : model.meshes)
        for (const auto& m : mesh->sharedMaterials()) out.push_back(m->GetFloat("_StatueDegree"));
    return out;
}

// One ramp and its expected course. min is the start and max the end, not the lower and upper
// bound: the "downwards" case runs from 1 to 0.2.
struct DeadCase {
    const char* name;
    // When false, the value goes straight to max in the first frame, whatever the time says.
    bool gradual;
    float min, max, time;
    std::vector<float> expectedPerFrame;  // after each 0.25 s frame
};

class PlayDeadTest : public ::testing::TestWithParam<DeadCase> {};

TEST_P(PlayDeadTest, StatueDegreeFollowsTheClampedRamp) {
    kdvtest::EngineFixture fx;
    const DeadCase& c = GetParam();
    auto model = MakeModel(2, 2);
    auto* dead = model.root->AddComponent<ChangeMaterial_DeadComponent>();
    dead->SetMaterial(std::make_shared<platform::engine::Material>("Char/Dead", "dead"));
    // The material must be set before this call, because the ramp is written to the copies made
    // from it.
    dead->PlayDead(c.gradual, c.min, c.max, c.time);
    for (size_t frame = 0; frame < c.expectedPerFrame.size(); ++frame) {
        fx.Step(1, 0.25);
        for (float v : StatueDegrees(model))
            EXPECT_NEAR(v, c.expectedPerFrame[frame], 1e-5) << c.name << " frame " << frame;
        // The component's own value must agree with what it wrote to the materials.
        EXPECT_NEAR(dead->curValue, c.expectedPerFrame[frame], 1e-5);
    }
}

// In "linear" a 0.25 s frame of a 2 s ramp adds 0.125, so 1 is reached in the eighth frame and two
// more show that it is held. "downwards" gives 1 + (0.2 - 1) * 0.25 / 0.5 = 0.6 and then 0.2.
// "zeroTime" has to reach its end in the first frame without dividing by the duration.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayDeadTest,
    ::testing::Values(DeadCase{"jump", false, 0, 1, 2, {1, 1, 1}},
                      DeadCase{"linear", true, 0, 1, 2, {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1, 1, 1}},
                      DeadCase{"downwards", true, 1, 0.2f, 0.5f, {0.6f, 0.2f, 0.2f}},
                      DeadCase{"zeroTime", true, 0, 1, 0, {1, 1}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ChangeMaterial, SwapsCopiesKeepingEachMainTextureAndResetGivesTheOriginalsBack) {
    kdvtest::EngineFixture fx;
    auto model = MakeModel(2, 3);
    // A grandchild mesh is not part of the model's direct meshes.
    SceneObject* nested = SceneObject::Create("nested");
    nested->transform().SetParent(&model.meshes[0]->transform(), false);
    auto* nestedMesh = nested->AddComponent<SkinnedMeshRenderer>();
    nestedMesh->SetSharedMaterials({effecttest::TexturedMaterial("nested")});
    const MaterialPtr nestedOriginal = nestedMesh->sharedMaterials()[0];

    std::vector<std::vector<MaterialPtr>> originals;
    // Copies of the pointer lists, so the check after the reset compares the very same material
    // objects and not just equal values.
    for (auto* mesh : model.meshes) originals.push_back(mesh->sharedMaterials());
    auto* dead = model.root->AddComponent<ChangeMaterial_DeadComponent>();
    // Two entries for three skinned meshes: the nested one is left out and must keep its material
    // below.
    ASSERT_EQ(dead->mMeshInfoList.size(), 2u);
    auto stone = std::make_shared<platform::engine::Material>("Char/Dead", "dead");
    // A value set on the template, to show that the copies take its properties along and not just
    // its shader.
    stone->SetFloat("_Gloss", 0.3f);
    dead->SetMaterial(stone);
    dead->ChangeMaterial();
    EXPECT_TRUE(dead->IsChangeMaterial());

    for (size_t i = 0; i < model.meshes.size(); ++i) {
        const auto& now = model.meshes[i]->sharedMaterials();
        ASSERT_EQ(now.size(), 3u);
        for (size_t k = 0; k < now.size(); ++k) {
            EXPECT_NE(now[k], stone) << "each slot gets its own copy";
            EXPECT_EQ(now[k]->shaderName(), "Char/Dead");
            EXPECT_FLOAT_EQ(now[k]->GetFloat("_Gloss"), 0.3f);
            EXPECT_EQ(now[k]->mainTexture(), originals[i][k]->mainTexture());
            // The original texture is written under this name as well as in the main texture slot,
            // so both have to be checked.
            EXPECT_EQ(now[k]->GetTexture("_Main_Texture"), originals[i][k]->mainTexture());
        }
    }
    EXPECT_EQ(nestedMesh->sharedMaterials()[0], nestedOriginal);
    EXPECT_EQ(stone->mainTexture(), nullptr) << "the template material itself is untouched";

    dead->SetProgress(0.7f);
    for (auto* mesh : model.meshes)
        for (const auto& m : mesh->sharedMaterials()) EXPECT_FLOAT_EQ(m->GetFloat("_StatueDegree"), 0.7f);
    // The progress went to the copies; the originals lack the property altogether, which is
    // stronger than having it at 0.
    for (const auto& m : originals[0]) EXPECT_FALSE(m->HasFloat("_StatueDegree"));

    dead->ResetMaterial();
    EXPECT_FALSE(dead->IsChangeMaterial());
    for (size_t i = 0; i < model.meshes.size(); ++i) EXPECT_EQ(model.meshes[i]->sharedMaterials(), originals[i]);
    // No progress once reset.
    dead->PlayDead(true, 0, 1, 1);
    // The reset comes before any frame has run, so a ramp left active would show in the step that
    // follows.
    dead->ResetMaterial();
    fx.Step(1, 0.5);
    for (const auto& m : model.meshes[0]->sharedMaterials()) EXPECT_FALSE(m->HasFloat("_StatueDegree"));
}

// A missing material makes ChangeMaterial do nothing at all: the slots stay as they are, and the
// flag keeps false or true from before.
TEST(ChangeMaterial, WithoutMaterialChangesNothingAndKeepsItsFlag) {
    kdvtest::EngineFixture fx;
    auto model = MakeModel(1, 2);
    const auto before = model.meshes[0]->sharedMaterials();
    auto* dead = model.root->AddComponent<ChangeMaterial_DeadComponent>();
    dead->ChangeMaterial();
    EXPECT_FALSE(dead->IsChangeMaterial());
    EXPECT_EQ(model.meshes[0]->sharedMaterials(), before);

    dead->SetMaterial(std::make_shared<platform::engine::Material>("Char/Dead"));
    dead->ChangeMaterial();
    dead->SetMaterial(nullptr);
    dead->ChangeMaterial();
    EXPECT_TRUE(dead->IsChangeMaterial()) << "a second call without material leaves the flag as it was";
}

TEST(ChangeMaterial, ToleratesAModelWithoutMeshesAndAMeshDestroyedMeanwhile) {
    kdvtest::EngineFixture fx;
    SceneObject* bare = SceneObject::Create("bare");
    auto* dead = bare->AddComponent<ChangeMaterial_DeadComponent>();
    dead->SetMaterial(std::make_shared<platform::engine::Material>("Char/Dead"));
    dead->PlayDead(true, 0, 1, 1);
    // Three frames of 0.5 s pass the 1 s ramp, so curValue is held at 1 although no mesh is there
    // to receive it.
    fx.Step(3, 0.5);
    EXPECT_FLOAT_EQ(dead->curValue, 1);

    auto model = MakeModel(2, 1);
    auto* second = model.root->AddComponent<ChangeMaterial_DeadComponent>();
    second->SetMaterial(std::make_shared<platform::engine::Material>("Char/Dead"));
    // The component has already recorded this mesh, so its entry now refers to a destroyed
    // renderer. The swap, the ramp and the reset must each pass over it and still serve the other
    // mesh.
    SceneObject::DestroyImmediate(model.meshes[0]->sceneObject());
    second->PlayDead(false, 0, 1, 1);
    fx.Step(1, 0.5);
    EXPECT_FLOAT_EQ(model.meshes[1]->sharedMaterials()[0]->GetFloat("_StatueDegree"), 1);
    second->ResetMaterial();
}

TEST(ChangeMaterial, PetrifyFreezesTheAnimatorWhileTheStoneIsOn) {
    kdvtest::EngineFixture fx;
    auto model = MakeModel(1, 1);
    auto* animator = model.root->AddComponent<platform::engine::Animator>();
    auto* petrify = model.root->AddComponent<ChangeMaterial_PetrifyComponent>();
    petrify->SetMaterial(std::make_shared<platform::engine::Material>("Char/Stone"));
    petrify->PlayPetrify(true, 0, 1, 0.5f);
    // The animator stops within the call itself, before any frame has run.
    EXPECT_FLOAT_EQ(animator->speed(), 0);
    fx.Step(1, 0.25);
    // One 0.25 s frame of the 0.5 s ramp gives 0.5.
    EXPECT_FLOAT_EQ(model.meshes[0]->sharedMaterials()[0]->GetFloat("_StatueDegree"), 0.5f);
    petrify->ResetMaterial();
    // Leaving the stone state sets the speed back to 1, so the animation runs on.
    EXPECT_FLOAT_EQ(animator->speed(), 1);

    // Without an animator the look still changes.
    auto other = MakeModel(1, 1, "other");
    auto* lone = other.root->AddComponent<ChangeMaterial_PetrifyComponent>();
    lone->SetMaterial(std::make_shared<platform::engine::Material>("Char/Stone"));
    lone->PlayPetrify(false, 0, 1, 1);
    fx.Step(1, 0.5);
    EXPECT_FLOAT_EQ(other.meshes[0]->sharedMaterials()[0]->GetFloat("_StatueDegree"), 1);
}

TEST(ChangeModelColor, TintsMainAndEmissionOfTheModelsOwnMaterialInstances) {
    kdvtest::EngineFixture fx;
    auto model = MakeModel(2, 2);
    // Keeps the materials from before the tint. Colouring replaces them on the mesh with
    // instances, so these can be checked for staying untouched.
    const auto shared = model.meshes[0]->sharedMaterials();
    SceneObject* holder = SceneObject::Create("holder");
    // The component looks for meshes when it is activated, so the model has to be assigned while
    // the holder is still inactive.
    holder->SetActive(false);
    auto* tint = holder->AddComponent<ChangeModelColorComponent>();
    tint->mModelGameObject = model.root;
    holder->SetActive(true);
    ASSERT_EQ(tint->mSkinMeshs.size(), 2u);
    const Color red{1, 0, 0, 1};
    tint->ChangeModelColor(red);
    for (auto* mesh : model.meshes)
        for (const auto& m : mesh->sharedMaterials()) {
            EXPECT_EQ(m->GetColor("_Color"), red);
            EXPECT_EQ(m->GetColor("_EmissionColor"), red);
        }
    for (const auto& m : shared) EXPECT_FALSE(m->HasVector("_Color")) << "shared materials stay as they were";

    auto* none = SceneObject::Create("none")->AddComponent<ChangeModelColorComponent>();
    EXPECT_TRUE(none->mSkinMeshs.empty());
    // Without an assigned model the list of meshes is empty and the call has no effect.
    none->ChangeModelColor(red);
}

// One row of the expected timeline, with each value taken after the frame that ends at the given
// time.
struct FresnelFrame {
    float time;                     // curTime after the frame
    FresnelColorChangeState state;  // state after the frame
    float intensity;                // "_FresnelColInt" after the frame
};

TEST(ChangeModelFresnelColor, RampsHoldsAndRampsBackToExactlyTheInitialValues) {
    kdvtest::EngineFixture fx;
    auto model = MakeModel(2, 1);
    // The initial values must be in the materials before the component is added, since it records
    // them then and returns to them at the end.
    for (auto* mesh : model.meshes) {
        auto& m = *mesh->sharedMaterials()[0];
        m.SetColor("_FresnelCol", {0.2f, 0.2f, 0.2f, 1});
        m.SetFloat("_FresnelColInt", 1);
        m.SetFloat("_FresnelRage", 0.5f);
    }
    auto* fresnel = model.root->AddComponent<ChangeModelFresnelColorComponent>();
    EXPECT_FLOAT_EQ(fresnel->initColorIntensity, 1);
    EXPECT_FLOAT_EQ(fresnel->initRange, 0.5f);
    // The intensity goal is 3, and 1, 3 and 4 are points in time, not durations: the ramp up ends
    // at 1 s, the hold at 3 s and the way back at 4 s.
    fresnel->ChangeModelFresnelColor(1, 0, 0, 1, 3, 2.5f, 1, 3, 4);

    using S = FresnelColorChangeState;
    // Up: 1 + (3 - 1) * 0.25 = 1.5 after the first frame. Back: at 3.25 s a quarter of the last
    // second has passed, so 3 + (1 - 3) * 0.25 = 2.5. A frame that lands exactly on a limit
    // already shows the next state but still has the end value of the finished part, as at 1.0 and
    // 3.0.
    const std::vector<FresnelFrame> frames = {
        {0.25f, S::Change, 1.5f}, {0.5f, S::Change, 2}, {0.75f, S::Change, 2.5f}, {1.0f, S::Wait, 3},
        {1.25f, S::Wait, 3},      {1.5f, S::Wait, 3},   {1.75f, S::Wait, 3},      {2.0f, S::Wait, 3},
        {2.25f, S::Wait, 3},      {2.5f, S::Wait, 3},   {2.75f, S::Wait, 3},      {3.0f, S::Reset, 3},
        {3.25f, S::Reset, 2.5f},  {3.5f, S::Reset, 2},  {3.75f, S::Reset, 1.5f},  {4.0f, S::Over, 1},
        {4.25f, S::Over, 1},
    };
    float last = 0;
    for (const FresnelFrame& f : frames) {
        // Frame lengths come from the differences in the table, so rows can be added without
        // changing the loop.
        fx.Step(1, f.time - last);
        last = f.time;
        EXPECT_EQ(fresnel->mState, f.state) << "at " << f.time;
        for (auto* mesh : model.meshes)
            EXPECT_NEAR(mesh->sharedMaterials()[0]->GetFloat("_FresnelColInt"), f.intensity, 1e-5) << "at " << f.time;
    }
    const auto& m = *model.meshes[1]->sharedMaterials()[0];
    EXPECT_EQ(m.GetColor("_FresnelCol"), (Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_FLOAT_EQ(m.GetFloat("_FresnelRage"), 0.5f);
}

TEST(ChangeModelFresnelColor, ResetWritesTheInitialValuesAndStopsTheRamp) {
    kdvtest::EngineFixture fx;
    auto model = MakeModel(1, 2);
    // Just the first material gets a start value; the second shows whether a write reached it.
    model.meshes[0]->sharedMaterials()[0]->SetFloat("_FresnelColInt", 0.25f);
    auto* fresnel = model.root->AddComponent<ChangeModelFresnelColorComponent>();
    fresnel->ResetMaterial();  // never ran: nothing to write to
    EXPECT_FALSE(model.meshes[0]->sharedMaterials()[1]->HasFloat("_FresnelColInt"));

    fresnel->ChangeModelFresnelColor(0, 1, 0, 1, 5, 1, 2, 3, 4);
    fx.Step(4, 0.25);
    // One second of a two-second ramp from 0.25 to 5 gives 0.25 + 4.75 * 0.5 = 2.625. The second
    // material follows the same ramp although it had no start value of its own.
    EXPECT_NEAR(model.meshes[0]->sharedMaterials()[1]->GetFloat("_FresnelColInt"), 2.625f, 1e-5);
    fresnel->ResetMaterial();
    EXPECT_EQ(fresnel->mState, FresnelColorChangeState::None);
    // A full second more would move the intensity visibly if the reset had left the ramp running.
    fx.Step(1, 1);
    for (const auto& m : model.meshes[0]->sharedMaterials()) EXPECT_FLOAT_EQ(m->GetFloat("_FresnelColInt"), 0.25f);

    // Zero-length ramps end at their target without dividing by zero.
    fresnel->ChangeModelFresnelColor(0, 1, 0, 1, 5, 1, 0, 0, 0);
    // With all three limits at 0, a single frame of length 0 is enough to go from Change to Over.
    fx.Step(1, 0);
    EXPECT_FLOAT_EQ(model.meshes[0]->sharedMaterials()[0]->GetFloat("_FresnelColInt"), 5);
    EXPECT_EQ(fresnel->mState, FresnelColorChangeState::Over);

    auto* bare = SceneObject::Create("bare")->AddComponent<ChangeModelFresnelColorComponent>();
    bare->ChangeModelFresnelColor(1, 1, 1, 1, 1, 1, 1, 2, 3);
    // Two seconds go past the first limit of 1 s, yet the state stays as the call left it.
    fx.Step(2, 1);
    EXPECT_EQ(bare->mState, FresnelColorChangeState::Change) << "without meshes nothing advances";
}

TEST(ModelManager, PutsTheShadowPlaneAtTheModelAndEffectHeights) {
    kdvtest::EngineFixture fx;
    auto model = MakeModel(2, 2);
    model.root->transform().SetPosition({3, 1.5f, 0});
    SceneObject* effectObj = SceneObject::Create("effect");
    effectObj->transform().SetPosition({0, 4, 0});
    auto* effect = effectObj->AddComponent<platform::engine::ParticleSystem>();
    auto* effectRenderer = effectObj->AddComponent<platform::engine::ParticleSystemRenderer>();
    auto effectShared = std::make_shared<platform::engine::Material>("Fx/Add");
    // Kept aside to check later that the renderer was given its own instance and the shared effect
    // material was not written to.
    effectRenderer->sharedMaterial = effectShared;
    SceneObject* bareEffect = SceneObject::Create("bareEffect");
    auto* noRenderer = bareEffect->AddComponent<platform::engine::ParticleSystem>();

    auto* manager = model.root->AddComponent<ModelManager>();
    manager->ShadowPositionOffset = 0.5f;
    // One usable effect, one without a renderer and a null entry; the last two must be skipped
    // without stopping the update.
    manager->SetEffectMats = {effect, noRenderer, nullptr};
    fx.Step();
    EXPECT_FLOAT_EQ(manager->Position, 1.5f);
    // Two meshes with two materials each; the effect's material is not counted in this list.
    ASSERT_EQ(manager->mats.size(), 4u);
    // Offset 0.5 plus model height 1.5 plus a fixed lift of 0.02 gives 2.02.
    for (const auto& m : manager->mats) EXPECT_FLOAT_EQ(m->GetFloat("_ShadowPostion"), 0.5f + 1.5f + 0.02f);
    for (auto* mesh : model.meshes)
        for (const auto& m : mesh->sharedMaterials()) EXPECT_FLOAT_EQ(m->GetFloat("_ShadowPostion"), 2.02f);
    // An effect uses its own height and a smaller lift, 4 + 0.005, and the model's offset of 0.5
    // is not added.
    EXPECT_FLOAT_EQ(effectRenderer->sharedMaterial->GetFloat("_ShadowPostion"), 4.005f);
    EXPECT_FALSE(effectShared->HasFloat("_ShadowPostion"));
}

}  // namespace
