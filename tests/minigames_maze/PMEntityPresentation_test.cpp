/*
 * Checks how a maze entity drives what the player sees: animations, through an Animator or a baked
 * skinning player found at or below it, and a glow written into the property blocks of its mesh
 * renderers. An Animator takes precedence, and the baked player serves only when there is none.
 * The glow works on a list of renderers collected on opening and kept until closing, so meshes
 * activated in between are not included. The fixture supplies a parent with one child, and most
 * tests put the visible components on the child.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BakedModel.h"
#include "TestSupport.h"
#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "minigames/maze/PMEntity.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace {

using platform::engine::Animator;
using platform::engine::MaterialPropertyBlock;
using platform::engine::MeshRenderer;
using platform::engine::SceneObject;

std::shared_ptr<GPUSkinningAnimation> BakedClips() {
    auto anim = std::make_shared<GPUSkinningAnimation>();
    anim->name = "piece";
    // The two lengths differ so that a length read from the wrong clip is noticed.
    for (auto [name, length] : {std::pair{"idle", 1.0f}, std::pair{"walk", 0.8f}}) {
        GPUSkinningClip clip;
        clip.name = name;
        clip.length = length;
        clip.fps = 30;
        clip.wrapMode = GPUSkinningWrapMode::Loop;
        anim->clips.push_back(clip);
    }
    return anim;
}

// Returns a snapshot of the renderer's block. Later changes do not show in it, so the tests call
// this again after each step.
MaterialPropertyBlock BlockOf(const MeshRenderer& r) {
    MaterialPropertyBlock b;
    r.GetPropertyBlock(b);
    return b;
}

struct PMPresentationTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    SceneObject* go = SceneObject::Create("piece");
    SceneObject* body = SceneObject::Create("body");

    void SetUp() override { body->transform().SetParent(&go->transform(), false); }

    // The clips have to be attached before Init. The tests rely on "idle" playing afterwards,
    // which makes any later change of clip visible.
    GPUSkinningPlayerMono* AddBakedPlayer() {
        auto* mono = body->AddComponent<GPUSkinningPlayerMono>();
        kdvtest::baked::Equip(*mono, BakedClips());
        mono->Init();
        return mono;
    }
};

TEST_F(PMPresentationTest, AnimatorBelowTheEntityPlaysCrossFadesAndAnswersLengthsAndTheBakedPlayerIsNotAsked) {
    auto* mono = AddBakedPlayer();
    auto* animator = body->AddComponent<Animator>();
    auto controller = std::make_shared<platform::engine::RuntimeAnimatorController>();
    // The names differ only in case and have different lengths, so a lookup that ignored case
    // could return 1.5 where 0.4 is expected.
    controller->animationClips = {{"Attack", 1.5f}, {"attack", 0.4f}};
    animator->SetRuntimeAnimatorController(controller);
    auto* entity = go->AddComponent<PM::Entity>();

    entity->PlayAnimation("Attack");
    EXPECT_EQ(animator->playingState(), "Attack");
    EXPECT_EQ(animator->playingLayer(), 0);
    EXPECT_EQ(animator->playingNormalizedTime(), 0);
    entity->CrossFadeAnimation("Run", 0.25f);
    EXPECT_EQ(animator->playingState(), "Run");
    EXPECT_FLOAT_EQ(animator->crossFadeDuration(), 0.25f);
    EXPECT_FLOAT_EQ(entity->GetAnimationClipLength("attack"), 0.4f);  // exact name
    EXPECT_EQ(entity->GetAnimationClipLength("walk"), 0);             // the baked clip is not looked at
    // The baked player still shows its starting clip, which proves that neither the play nor the
    // cross-fade was sent to both players.
    EXPECT_EQ(mono->Player()->PlayingClipName(), "idle");
}

TEST_F(PMPresentationTest, WithoutAnAnimatorTheBakedPlayerIsUsed) {
    auto* mono = AddBakedPlayer();
    auto* entity = go->AddComponent<PM::Entity>();
    entity->PlayAnimation("walk");
    EXPECT_EQ(mono->Player()->PlayingClipName(), "walk");
    entity->CrossFadeAnimation("idle", 0.2f);
    EXPECT_EQ(mono->Player()->PlayingClipName(), "idle");
    // The clip name alone would not tell a cross-fade from a plain switch, so the fade itself is
    // checked too.
    EXPECT_TRUE(mono->Player()->IsCrossFading());
    EXPECT_FLOAT_EQ(entity->GetAnimationClipLength("walk"), 0.8f);
    // An unknown clip has length 0, the same answer as for a missing player. Callers cannot tell
    // the two apart by the length.
    EXPECT_EQ(entity->GetAnimationClipLength("jump"), 0);
}

TEST_F(PMPresentationTest, BlankNamesAndMissingPlayersDoNothing) {
    // Neither this object nor its child has a player of either kind, so the calls must pass
    // without effect and the length must be 0.
    auto* bare = go->AddComponent<PM::Entity>();
    bare->PlayAnimation("walk");
    bare->CrossFadeAnimation("walk", 1);
    EXPECT_EQ(bare->GetAnimationClipLength("walk"), 0);

    SceneObject* other = SceneObject::Create("other");
    auto* mono = other->AddComponent<GPUSkinningPlayerMono>();
    kdvtest::baked::Equip(*mono, BakedClips());
    mono->Init();
    auto* entity = other->AddComponent<PM::Entity>();
    // Names made of spaces or a tab count as blank, just like the empty one. The player is present
    // here, so it is the name that stops the call.
    for (const char* blank : {"", "  ", "\t"}) {
        entity->PlayAnimation(blank);
        entity->CrossFadeAnimation(blank, 0.1f);
        EXPECT_EQ(entity->GetAnimationClipLength(blank), 0);
    }
    EXPECT_EQ(mono->Player()->PlayingClipName(), "idle");
}

TEST_F(PMPresentationTest, GlowMarksTheActiveMeshesSetsTheRimAndIsCollectedAnewAfterClosing) {
    auto* own = go->AddComponent<MeshRenderer>();
    auto* child = body->AddComponent<MeshRenderer>();
    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->transform().SetParent(&go->transform(), false);
    auto* hiddenRenderer = hidden->AddComponent<MeshRenderer>();
    hidden->SetActive(false);
    MaterialPropertyBlock skinning;
    // Stands for values the skinning has already stored on the renderer. The glow has to add to
    // this block, because replacing it would lose the frame index.
    skinning.SetVector("_GPUSkinning_FrameIndex", {3, 0, 0, 0});
    child->SetPropertyBlock(skinning);
    auto* entity = go->AddComponent<PM::Entity>();

    // The colour call does not open the effect by itself. Without a collected list it writes
    // nothing.
    entity->SetGlowEffectColor(0.5f);  // nothing open: nothing set
    EXPECT_FALSE(BlockOf(*own).HasFloat("_RimMin"));
    entity->OpenGlowEffect();
    for (auto* r : {own, child}) EXPECT_EQ(BlockOf(*r).GetInt("_EnableAttackRim"), 1);
    EXPECT_FALSE(BlockOf(*hiddenRenderer).HasFloat("_EnableAttackRim"));
    EXPECT_TRUE(BlockOf(*child).HasVector("_GPUSkinning_FrameIndex"));  // the renderer's own values stay

    // Activated after the list was collected, this renderer stays unmarked even though the effect
    // is opened again.
    hidden->SetActive(true);
    entity->OpenGlowEffect();  // a held list: nothing more
    EXPECT_FALSE(BlockOf(*hiddenRenderer).HasFloat("_EnableAttackRim"));
    // The list still refers to the destroyed renderer. Setting the colour and closing must pass
    // over it and still reach the remaining one.
    SceneObject::DestroyImmediate(child->sceneObject());
    entity->SetGlowEffectColor(0.3f);
    EXPECT_FLOAT_EQ(BlockOf(*own).GetFloat("_RimMin"), 0.3f);
    entity->CloseGlowEffect();
    EXPECT_EQ(BlockOf(*own).GetInt("_EnableAttackRim"), 0);
    // Having no list is different from holding an empty one: the missing value is what lets the
    // next opening collect again.
    EXPECT_FALSE(entity->renders.has_value());
    EXPECT_EQ(entity->block, nullptr);

    // The new collection finds the object activated earlier, which is now marked.
    entity->OpenGlowEffect();
    EXPECT_EQ(BlockOf(*hiddenRenderer).GetInt("_EnableAttackRim"), 1);
}

}  // namespace
