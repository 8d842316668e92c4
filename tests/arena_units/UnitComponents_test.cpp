/*
 * Runs the unit components against engine objects: clips played by index, the tint of the main
 * colour, the hurt window, and effects with a lifetime. Archers come from a JSON template and
 * baked files written into a resource folder, and need one engine step before their player can be
 * used. The hurt and effect components advance through explicit Update calls, while engine steps
 * move real time and carry out pending destruction, so the tests drive the two separately.
 * Components reach scene objects through handles that turn empty once the object is gone, which
 * lets the tests use them after a unit has died. Effect ids come from one static counter, so they
 * are compared with a starting value and not with fixed numbers.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "ArenaUnitsTestSupport.h"
#include "BakedModel.h"
#include "arena/skinning/GPUSkinningComponentTypes.h"
#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "arena/units/GpuSkinAnimComp.h"
#include "arena/units/GpuSkinRenderComp.h"
#include "arena/units/HurtComp.h"
#include "arena/units/UnitEffectComp.h"
#include "assets/AssetManager.h"
#include "platform/bundles/TemplateAsset.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/Template.h"
#include "ui/effects/UIEffectComponentTypes.h"

using ArenaSLG::Comp::Base::GpuSkinAnimComp;
using ArenaSLG::Comp::Base::GpuSkinRenderComp;
using ArenaSLG::FunComp::Func::HurtComp;
using ArenaSLG::FunComp::Func::UnitEffectComp;
using platform::engine::Color;
using platform::engine::SceneObject;
using platform::engine::Vector3;
using platform::engine::Vector4;

namespace {

constexpr const char* kHitEffect = "Effect/hit_01.prefab";

// The archer template's baked record and matrix texture, as the resources hold them.
void WriteArcherFiles(const std::filesystem::path& resources) {
    // The position in this list is the clip index that the animation test plays: 0 is Idle, 2 is
    // Attack, 5 is Death. Changing the order or the count changes what those indices mean.
    const auto archer = kdvtest::baked::Animation("archer", {{"Idle", 1, true},
                                                             {"Run", 0.8f, true},
                                                             {"Attack", 0.6f, false},
                                                             {"Skill", 1.2f, false},
                                                             {"Hurt", 0.3f, false},
                                                             {"Death", 1.5f, false}});
    kdvtest::baked::WriteFiles(resources / "Baked", "Archer", *archer);
}

struct UnitFixture : ::testing::Test {
    kdvtest::EngineFixture fx;
    kdvtest::baked::ResourceFolder resources;
    UnitFixture() {
        // The files have to exist and the component types have to be registered before a test
        // instantiates the archer template, which depends on both.
        WriteArcherFiles(resources.path());
        GPUSkinningComponentTypes::Register();
        UIEffectComponentTypes::Register();
        KDV::Asset::AssetManager::ResetForTests();
        // Clears a query that an earlier test may have installed, so its answer does not carry
        // over.
        KDV::Asset::PatchReadyQuery::Set(nullptr);
    }
    ~UnitFixture() override { KDV::Asset::AssetManager::ResetForTests(); }

    // A unit object built from the baked-animation template, set up by its first frame.
    SceneObject* Archer() {
        auto tree = platform::engine::Template::Parse(arenaunits::FixtureText("ArcherUnit.json"), "archer");
        SceneObject* archer = tree->Instantiate();
        fx.Step();
        return archer;
    }
    // Dereferences the component and its player unchecked, so it needs an object whose player has
    // already been set up, such as the one Archer() returns.
    static GPUSkinningPlayer& PlayerOf(SceneObject* unit) {
        return *unit->GetComponent<GPUSkinningPlayerMono>()->Player();
    }
    // Puts the parsed template straight into the cache entry of that name, so an effect added
    // under the same name finds its asset without a load.
    static void CacheEffectAsset(const std::string& name) {
        auto tree = platform::engine::Template::Parse(arenaunits::FixtureText("HitEffect.json"), name);
        KDV::Asset::AssetManager::ArenaSLG().GetData(name)->asset =
            std::make_shared<platform::bundles::TemplateAsset>(name, tree);
    }
};

TEST_F(UnitFixture, AnimationComponentPlaysClipsByIndexWithIndividualDifference) {
    SceneObject* archer = Archer();
    auto* mono = archer->GetComponent<GPUSkinningPlayerMono>();
    ASSERT_NE(mono->Player(), nullptr);
    EXPECT_EQ(PlayerOf(archer).PlayingClipName(), "Idle");

    GpuSkinAnimComp anim;
    anim.Init(archer);
    EXPECT_EQ(anim.GetAnimCount(), 6);
    anim.Play(2, 3.0f, 0.5f);
    EXPECT_EQ(PlayerOf(archer).PlayingClipName(), "Attack");
    // Only the clip that was started gets the flag. It sits on the clip in the animation record,
    // so clip 0, playing until then, stays without it.
    EXPECT_TRUE(mono->anim->clips[2].individualDifferenceEnabled);
    EXPECT_FALSE(mono->anim->clips[0].individualDifferenceEnabled);
    EXPECT_FLOAT_EQ(PlayerOf(archer).mSpeed, 1.0f);  // speed is not used

    // The play-once clip runs on the player's clock to its end.
    fx.Step(40);
    EXPECT_TRUE(PlayerOf(archer).IsTimeAtTheEndOfLoop());

    // Outside the clips nothing changes; the switch waits for the next clip start.
    for (int bad : {-1, 6, 40}) {
        anim.Play(bad, 1, 0);
        EXPECT_EQ(PlayerOf(archer).PlayingClipName(), "Attack") << bad;
        EXPECT_EQ(mono->defaultPlayingClipIndex, 2) << bad;
    }
    EXPECT_TRUE(mono->isSetIndividualDifference);
    anim.Play(5, 1, 0);
    EXPECT_EQ(PlayerOf(archer).PlayingClipName(), "Death");
    EXPECT_TRUE(mono->anim->clips[5].individualDifferenceEnabled);

    // Throws even though "Idle" is one of this unit's clips.
    EXPECT_THROW(anim.GetAnimName("Idle"), ArenaSLG::UnitCompError);
    anim.Stop();
    anim.Dispose();
    // Neither Stop nor Dispose switches the player to another clip.
    EXPECT_EQ(PlayerOf(archer).PlayingClipName(), "Death");
}

TEST_F(UnitFixture, ComponentsOfAnObjectWithoutPlayerOrAfterItIsGoneDoNothing) {
    SceneObject* bare = SceneObject::Create("bare");
    GpuSkinAnimComp anim;
    GpuSkinRenderComp render;
    // Two ways of having no player: an object without the component, and no object at all. Both
    // are accepted by Init, and the calls that follow do nothing.
    anim.Init(bare);
    render.Init(nullptr);
    anim.Play(1, 1, 0);
    render.SetMaterialMainColor(Color{1, 0, 0, 1});
    render.Dispose();

    SceneObject* archer = Archer();
    anim.Init(archer);
    render.Init(archer);
    SceneObject::Destroy(archer);
    // Destruction is carried out by the step, so the calls below meet a handle that has gone empty
    // after a valid Init.
    fx.Step();
    anim.Play(1, 1, 0);
    render.Revert();
    EXPECT_FALSE(anim.m_GpuSkin);
}

TEST_F(UnitFixture, RenderComponentTintsThePlayersPropertyBlockAndRevertsToWhite) {
    SceneObject* archer = Archer();
    arenaunits::TestUnit unit(archer);
    auto* render = unit.manager.AddComponent<GpuSkinRenderComp>();
    render->Init(archer);
    auto* hurt = unit.manager.AddComponent<HurtComp>();
    // The hurt component finds the render component through the unit's manager, so the render
    // component has to be added before this call.
    hurt->Init(&unit);
    EXPECT_EQ(hurt->mRenderComp.get(), render);
    EXPECT_EQ(hurt->mUnit, &unit);

    auto& mpb = PlayerOf(archer).Mpb();
    render->SetMaterialMainColor(Color{1, 0.2f, 0.2f, 0.5f});
    EXPECT_EQ(mpb.GetVector("_Color"), Vector4(1, 0.2f, 0.2f, 0.5f));
    fx.Step(3);  // the player's own values do not disturb the tint
    EXPECT_EQ(mpb.GetVector("_Color"), Vector4(1, 0.2f, 0.2f, 0.5f));
    render->Revert();
    EXPECT_EQ(mpb.GetVector("_Color"), Vector4(1, 1, 1, 1));

    render->SetMaterialMainColor(Color{0, 0, 0, 1});
    // The hurt component undoes the tint through the render component it holds, although the tint
    // was not set by a hit.
    hurt->Dispose();
    EXPECT_EQ(mpb.GetVector("_Color"), Vector4(1, 1, 1, 1));
    render->SetMaterialMainColor(Color{0, 0, 0, 1});
    // Disposing the manager disposes its components, so a tint still showing when a unit is torn
    // down goes back to white. The hurt component is still registered and gets its second Dispose
    // here.
    unit.manager.Dispose();
    EXPECT_EQ(mpb.GetVector("_Color"), Vector4(1, 1, 1, 1));
}

// Frame time in an exact binary step, so sums compare exactly.
constexpr float kDt = 0.0625f;

TEST_F(UnitFixture, HurtWindowRaisesTheShowFlagAfterItsDelayAndClosesAfterThreeTenths) {
    fx.Step(3);  // real time is past zero
    // Neither a unit nor a render component is set: the timing of the window works without them.
    HurtComp hurt;
    // With a delay of 0.2 s the flag is still down after three updates (0.1875 s) and up after the
    // fourth (0.25 s). The window lasts 0.3 s, so the fifth update (0.3125 s) closes it and lowers
    // both flags.
    hurt.SetHurt(true, 0.2f, false);
    EXPECT_TRUE(hurt.mIsHurt);
    EXPECT_FALSE(hurt.mIsShowEffect);
    struct Step {
        bool hurt, shown;
    };
    // After 1..5 updates: 0.0625 .. 0.3125 s.
    const Step expected[] = {{true, false}, {true, false}, {true, false}, {true, true}, {false, false}};
    for (const Step& s : expected) {
        hurt.Update(kDt);
        EXPECT_EQ(hurt.mIsHurt, s.hurt) << hurt.mCurrentTimer;
        EXPECT_EQ(hurt.mIsShowEffect, s.shown) << hurt.mCurrentTimer;
    }
    hurt.Update(kDt);  // closed: nothing moves
    EXPECT_FALSE(hurt.mIsHurt);

    // Without delay the flag rises at once.
    hurt.SetHurt(true, 0, false);
    EXPECT_TRUE(hurt.mIsShowEffect);
}

TEST_F(UnitFixture, ARepeatedHitKeepsTheWindowUnlessItAsksForARecalculation) {
    fx.Step(3);
    HurtComp hurt;
    hurt.SetHurt(true, 0, false);
    const float end = hurt.mLastTimer;
    hurt.Update(kDt);
    hurt.Update(kDt);
    // Moves real time on by 0.125 s. A recalculated window would now end at a different time, so
    // an unchanged end shows that the second hit was ignored.
    fx.Step(1, 0.125);
    hurt.SetHurt(true, 0, false);
    EXPECT_FLOAT_EQ(hurt.mLastTimer, end);

    hurt.SetHurt(true, 0, true);  // restarts at the real time now
    EXPECT_FLOAT_EQ(hurt.mCurrentTimer, platform::engine::Time::realtimeSinceStartup());
    EXPECT_FLOAT_EQ(hurt.mLastTimer, hurt.mCurrentTimer + HurtComp::mHurtTimer);
    // Two updates ran before the restart and four run here, 0.375 s in all. The first window would
    // have closed by then, but the new one has used only 0.25 s; the next update brings it to
    // 0.3125 s and closes it.
    for (int i = 0; i < 4; ++i) hurt.Update(kDt);
    EXPECT_TRUE(hurt.mIsHurt);  // 0.375 s after the first hit
    hurt.Update(kDt);
    EXPECT_FALSE(hurt.mIsHurt);

    HurtComp boss;
    // A disabled component ignores a hit even when it asks for a recalculation: the end time keeps
    // its initial -1.
    boss.IsEnable = false;
    boss.SetHurt(true, 0, true);
    boss.Update(kDt);
    EXPECT_FALSE(boss.mIsHurt);
    EXPECT_FALSE(boss.mIsShowEffect);
    EXPECT_FLOAT_EQ(boss.mLastTimer, -1);
}

TEST_F(UnitFixture, AnEffectIsPlacedAtTheUnitUnderItsParentLookingAlongItsDirection) {
    CacheEffectAsset(kHitEffect);
    SceneObject* body = SceneObject::Create("soldier");
    body->transform().SetPosition({10, 0, 5});
    SceneObject* socket = SceneObject::Create("socket");
    // The socket sits one unit above the body, at (10, 1, 5) in the world, so that a position
    // taken from the socket can be told from one taken from the unit.
    socket->transform().SetParent(&body->transform(), false);
    socket->transform().SetLocalPosition({0, 1, 0});
    arenaunits::TestUnit unit(body);
    auto* effects = unit.manager.AddComponent<UnitEffectComp>();
    effects->mUnit = &unit;

    // Both answers of the query have to lead to the same result for an asset that is already
    // cached.
    for (bool packageOnDevice : {false, true}) {
        SCOPED_TRACE(packageOnDevice);
        // Captured by value, because the query stays installed after this pass of the loop has
        // ended.
        KDV::Asset::PatchReadyQuery::Set([packageOnDevice] { return packageOnDevice; });
        platform::engine::Transform* handed = nullptr;
        const int id = effects->Add(kHitEffect, socket, {0, 2, 0}, {1, 0, 0}, 1.5f,
                                    [&](platform::engine::Transform* t) { handed = t; });
        ASSERT_EQ(effects->mDist.count(id), 1u);
        const auto& data = effects->mDist.at(id);
        SceneObject* instance = data.effectGO.Get();
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(handed, &instance->transform());
        EXPECT_EQ(instance->transform().parent(), &socket->transform());
        // The offset (0, 2, 0) is added to the unit's position (10, 0, 5), giving (10, 2, 5).
        // Measured from the socket it would be (10, 3, 5): the parent decides where the effect
        // hangs, not where it is placed.
        EXPECT_TRUE(platform::engine::math::Approximately(instance->transform().position(), Vector3(10, 2, 5)));
        EXPECT_TRUE(platform::engine::math::Approximately(instance->transform().forward(), Vector3(1, 0, 0)));
        EXPECT_TRUE(instance->activeSelf());  // the particle object is switched on
        EXPECT_FLOAT_EQ(data.destroyTimer, 1.5f);
        EXPECT_FLOAT_EQ(data.runningTimer, 0);
        EXPECT_EQ(data.id, id);
    }
}

TEST_F(UnitFixture, AMissingAssetParentOrUnitRegistersNothingButTheIdIsStillTaken) {
    CacheEffectAsset(kHitEffect);
    SceneObject* body = SceneObject::Create("soldier");
    arenaunits::TestUnit unit(body);
    UnitEffectComp effects;
    effects.mUnit = &unit;
    // Each failing call still returns a fresh id, so a caller cannot tell from the id alone that
    // nothing was made.
    const int first = effects.Add("Effect/none.prefab", body, {}, {0, 0, 1}, 1);
    const int second = effects.Add(kHitEffect, nullptr, {}, {0, 0, 1}, 1);
    UnitEffectComp orphan;  // no unit set
    // The id continues from the other component's, because the counter belongs to the class and
    // not to the instance.
    const int third = orphan.Add(kHitEffect, body, {}, {0, 0, 1}, 1);
    // A unit that died meanwhile: its effects stay unmade.
    SceneObject* deadBody = SceneObject::Create("dead");
    arenaunits::TestUnit dead(deadBody);
    UnitEffectComp deadEffects;
    deadEffects.mUnit = &dead;
    SceneObject::Destroy(deadBody);
    // The parent passed below is alive; only the unit's own object is gone after these steps, and
    // that alone stops the effect.
    fx.Step(3);
    const int fourth = deadEffects.Add(kHitEffect, body, {}, {0, 0, 1}, 1);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);
    EXPECT_EQ(fourth, first + 3);
    EXPECT_TRUE(effects.mDist.empty());
    EXPECT_TRUE(orphan.mDist.empty());
    EXPECT_TRUE(deadEffects.mDist.empty());
    // No half-made instance is left hanging under the parent that was passed in.
    EXPECT_EQ(body->transform().childCount(), 0);
}

TEST_F(UnitFixture, EffectIdsKeepGrowingAcrossUnitsAndBattles) {
    CacheEffectAsset(kHitEffect);
    // Read and not assumed to be a fixed number, since tests that ran earlier in the same process
    // may have advanced the counter.
    const int start = UnitEffectComp::sAutoGenerateId;
    std::vector<int> ids;
    for (int battle = 0; battle < 2; ++battle) {
        for (const char* name : {"a", "b"}) {
            SceneObject* body = SceneObject::Create(name);
            arenaunits::TestUnit unit(body);
            auto* effects = unit.manager.AddComponent<UnitEffectComp>();
            effects->mUnit = &unit;
            // A lifetime of -1 does not run out. Two battles with two units and two effects each
            // take eight ids in a row, with no restart for a new unit or battle.
            ids.push_back(effects->Add(kHitEffect, body, {}, {0, 0, 1}, -1));
            ids.push_back(effects->Add(kHitEffect, body, {}, {0, 0, 1}, -1));
            EXPECT_EQ(effects->mDist.size(), 2u);
        }
        fx.Step();
    }
    EXPECT_EQ(ids,
              (std::vector<int>{start, start + 1, start + 2, start + 3, start + 4, start + 5, start + 6, start + 7}));
}

TEST_F(UnitFixture, EffectsLiveTheirTimeOnTheTicksTheyGetAndRemovedOnesKeepTheirObject) {
    CacheEffectAsset(kHitEffect);
    SceneObject* body = SceneObject::Create("formation");
    arenaunits::TestUnit unit(body);
    auto* effects = unit.manager.AddComponent<UnitEffectComp>();
    effects->mUnit = &unit;
    const int timed = effects->Add(kHitEffect, body, {}, {0, 0, 1}, 1.5f);
    const int forever = effects->Add(kHitEffect, body, {}, {0, 0, 1}, -1);
    const int removed = effects->Add(kHitEffect, body, {}, {0, 0, 1}, 10);
    // These handles are copied because the map entries go away, and the checks below have to ask
    // about the objects afterwards.
    auto timedObject = effects->mDist.at(timed).effectGO;
    auto foreverObject = effects->mDist.at(forever).effectGO;
    auto removedObject = effects->mDist.at(removed).effectGO;

    effects->Remove(removed);
    // An id that is not registered is ignored.
    effects->Remove(12345);
    // Ticked twice a frame, as a formation's manager is: 1.5 s of ticks in 0.75 s of frames.
    int frames = 0;
    // Each frame gives two updates of 0.0625 s, so 1.5 s takes 24 updates, or 12 frames. The limit
    // of 100 ends the loop if the effect does not expire.
    while (effects->mDist.count(timed) && frames < 100) {
        unit.manager.Update(kDt);
        unit.manager.Update(kDt);
        fx.Step(1, kDt);
        ++frames;
    }
    EXPECT_EQ(frames, 12);  // 12 frames of 0.0625 s
    EXPECT_FALSE(timedObject);
    EXPECT_EQ(effects->mDist.count(removed), 0u);
    EXPECT_TRUE(removedObject);  // taken out, not destroyed
    ASSERT_EQ(effects->mDist.count(forever), 1u);
    // An effect with a negative lifetime does not count its time at all, so its timer is still 0
    // after 24 updates.
    EXPECT_FLOAT_EQ(effects->mDist.at(forever).runningTimer, 0);
    EXPECT_TRUE(effects->mWaitingRemoveList.empty());

    // Dispose destroys the objects of the effects still registered, and the step carries that out.
    // The removed effect is no longer in the map, so its object outlives the component's disposal.
    unit.manager.Dispose();
    fx.Step();
    EXPECT_TRUE(effects->mDist.empty());
    EXPECT_FALSE(foreverObject);
    EXPECT_TRUE(removedObject);
}

TEST(EffectData, TheTimerRuleAppliesToOneEffect) {
    kdvtest::EngineFixture fx;
    struct Case {
        float destroy;
        float step;
        int steps;
        bool due;
        float running;
    };
    const Case cases[] = {
        {-1, 5, 3, false, 0}, {0, 0, 1, true, 0}, {1, 0.25f, 3, false, 0.75f}, {1, 0.25f, 4, true, 1}};
    // A negative lifetime is not due and does not count; a lifetime of 0 is due on the first
    // update. Reaching the limit exactly is enough: with a lifetime of 1 and steps of 0.25, three
    // updates give 0.75 and not due, four give 1 and due.
    for (const Case& c : cases) {
        ArenaSLG::Comp::EffectData effect;
        effect.destroyTimer = c.destroy;
        bool due = false;
        // Only the answer of the last update is kept, so each case states whether the effect is
        // due after exactly that many steps.
        for (int i = 0; i < c.steps; ++i) due = effect.Update(c.step);
        EXPECT_EQ(due, c.due) << c.destroy << " after " << c.steps;
        EXPECT_FLOAT_EQ(effect.runningTimer, c.running);
    }
    ArenaSLG::Comp::EffectData effect;
    effect.effectGO = SceneObject::Create("fx");
    auto handle = effect.effectGO;
    effect.Destroy();
    fx.Step();
    EXPECT_FALSE(handle);
    // The handle is empty by now, and a second Destroy on it has to pass without effect.
    effect.Destroy();  // gone already
}

}  // namespace
