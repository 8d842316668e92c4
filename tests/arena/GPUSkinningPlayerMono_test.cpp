/*
 * Runs GPUSkinningPlayerMono components inside an engine fixture and checks when a component gets
 * its player, which clip it starts, and how root motion and events behave while it is out of
 * sight. A component is equipped first, then fx.Step() ticks it; a player appears when animation,
 * mesh, material and texture bytes are all present. From then on a changed defaultPlayingClipIndex
 * is picked up by a tick, while PlayAni acts at once. Components with players register in a shared
 * manager, so tests that loop over cases destroy each object before the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BakedModel.h"
#include "TestSupport.h"
#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "arena/skinning/GPUSkinningPlayerResources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

#include <glm/geometric.hpp>

using platform::engine::SceneObject;

namespace {

struct BakedComponent : ::testing::Test {
    kdvtest::EngineFixture fx;
    // Six clips make 0 to 5 the valid indices; the tests use 6 and 9 as values above the range and
    // -1 as one below it.
    std::shared_ptr<GPUSkinningAnimation> anim = [] {
        auto a = std::make_shared<GPUSkinningAnimation>();
        for (int i = 0; i < 6; ++i)
            a->clips.push_back({"clip" + std::to_string(i), 1.0f, 30, GPUSkinningWrapMode::Loop});
        return a;
    }();
    GPUSkinningPlayerMono* Unit(const char* name, int defaultIndex) {
        auto* mono = SceneObject::Create(name)->AddComponent<GPUSkinningPlayerMono>();
        kdvtest::baked::Equip(*mono, anim);
        // Set before the first fx.Step(), because that tick starts the clip chosen here.
        mono->defaultPlayingClipIndex = defaultIndex;
        return mono;
    }
};

TEST_F(BakedComponent, ADefaultIndexAboveTheClipsLogsAndPlaysTheLastClip) {
    GPUSkinningPlayerMono* mono = Unit("soldier_7", 9);
    fx.Step();
    ASSERT_NE(mono->Player(), nullptr);
    EXPECT_EQ(mono->Player()->PlayingClipName(), "clip5");
    EXPECT_TRUE(fx.log.Contains("DefaultPlayingClipIndex is Out Range ------------ soldier_7"));
    // The index is remembered as it was asked for, 9, and not as the 5 that was really played.
    EXPECT_EQ(mono->lastPlayingClipIndex, 9);
}

TEST_F(BakedComponent, AChangedDefaultIndexStartsOnTheNextTickAndIndividualDifferenceWaitsForAStart) {
    GPUSkinningPlayerMono* mono = Unit("soldier", 0);
    fx.Step();
    // The request is just held for now: the clip already playing keeps its flag. The next clip to
    // start receives it, here clip 2, and the pending mark is cleared.
    mono->SetIndividualDifferenceEnabled(true);
    EXPECT_FALSE(anim->clips[0].individualDifferenceEnabled);
    mono->defaultPlayingClipIndex = 2;
    fx.Step();
    EXPECT_EQ(mono->Player()->PlayingClipName(), "clip2");
    EXPECT_TRUE(anim->clips[2].individualDifferenceEnabled);
    EXPECT_FALSE(mono->isSetIndividualDifference);

    // Both values lie one step outside 0 to 5 and leave the stored index alone.
    mono->PlayAni(-1);
    mono->PlayAni(6);
    EXPECT_EQ(mono->defaultPlayingClipIndex, 2);
    // Takes effect without a tick in between, unlike writing the index directly.
    mono->PlayAni(4);
    EXPECT_EQ(mono->Player()->PlayingClipName(), "clip4");
}

TEST_F(BakedComponent, WithoutAnimationThereIsNoPlayerAndPlayAniOnlyStoresTheIndex) {
    auto* mono = SceneObject::Create("bare")->AddComponent<GPUSkinningPlayerMono>();
    fx.Step();
    EXPECT_EQ(mono->Player(), nullptr);
    // An animation alone is enough for the range check, so the index is stored, but it does not
    // bring a player into being.
    mono->anim = anim;
    mono->PlayAni(3);
    EXPECT_EQ(mono->defaultPlayingClipIndex, 3);
    EXPECT_EQ(mono->Player(), nullptr);
}

TEST_F(BakedComponent, WithoutAnyOneOfItsFourPiecesThereIsNoPlayerAndWithAllFourItPlays) {
    struct Case {
        // Serves as the object's name and as the label of a failed check.
        const char* missing;
        std::function<void(GPUSkinningPlayerMono&)> drop;
    };
    const Case cases[] = {
        {"animation", [](GPUSkinningPlayerMono& m) { m.anim.reset(); }},
        {"mesh", [](GPUSkinningPlayerMono& m) { m.mesh.reset(); }},
        {"material", [](GPUSkinningPlayerMono& m) { m.mtrl.reset(); }},
        {"matrix texture bytes", [](GPUSkinningPlayerMono& m) { m.textureRawData.reset(); }},
        {"all but the animation",
         [](GPUSkinningPlayerMono& m) {
             m.mesh.reset();
             m.mtrl.reset();
             m.textureRawData.reset();
         }},
    };
    for (const Case& c : cases) {
        GPUSkinningPlayerMono* mono = Unit(c.missing, 1);
        // Unit hands over all four pieces, so the drop has to come before the first tick, which
        // would otherwise create the player.
        c.drop(*mono);
        fx.Step();
        mono->defaultPlayingClipIndex = 2;  // a tick with a player would start this clip
        fx.Step(3);
        EXPECT_EQ(mono->Player(), nullptr) << c.missing;
        EXPECT_EQ(mono->resources, nullptr) << c.missing;
        // Indices 1 and 2 were asked for, so a 0 here proves that neither was started.
        EXPECT_EQ(mono->lastPlayingClipIndex, 0) << c.missing;
        EXPECT_TRUE(GPUSkinningPlayerMono::playerManager().items.empty()) << c.missing;
        // Without the animation there are no clips to check the index against: nothing is stored.
        mono->PlayAni(3);
        // Starts from the 2 set above: 3 passes the range check when there are clips, and 2 stays
        // when the animation itself is missing.
        EXPECT_EQ(mono->defaultPlayingClipIndex, mono->anim ? 3 : 2) << c.missing;
        EXPECT_EQ(mono->Player(), nullptr) << c.missing;
        EXPECT_EQ(mono->lastPlayingClipIndex, 0) << c.missing;
        // Clears the scene before the next case and keeps the later count of exactly one
        // registered set meaningful.
        SceneObject::DestroyImmediate(mono->sceneObject());
    }

    GPUSkinningPlayerMono* whole = Unit("whole", 1);
    fx.Step();
    ASSERT_NE(whole->Player(), nullptr);
    EXPECT_NE(whole->resources, nullptr);
    EXPECT_EQ(GPUSkinningPlayerMono::playerManager().items.size(), 1u);
    EXPECT_EQ(whole->Player()->shownMesh(), whole->mesh);
    EXPECT_NE(whole->Player()->sharedMaterial(), nullptr);
    EXPECT_EQ(whole->Player()->PlayingClipName(), "clip1");
    whole->defaultPlayingClipIndex = 2;
    fx.Step(3);
    EXPECT_EQ(whole->lastPlayingClipIndex, 2);
    EXPECT_EQ(whole->Player()->PlayingClipName(), "clip2");
    EXPECT_GT(whole->Player()->drawnFrames, 0);
    whole->PlayAni(3);
    EXPECT_EQ(whole->Player()->PlayingClipName(), "clip3");
}

TEST_F(BakedComponent, RootMotionMovesCulledPlayersUnlessCulledCompletelyAndEventsStillFire) {
    // A reference into the shared clip list; it stays valid because no clip is added afterwards.
    GPUSkinningClip& walk = anim->clips[0];
    walk.rootMotionEnabled = true;
    walk.events = {{3, 42}};
    // One entry per frame: 1 s at 30 frames a second.
    walk.frames.resize(30);
    for (GPUSkinningFrame& f : walk.frames) f.rootMotionDeltaPositionL = 0.5f;
    struct Case {
        GPUSKinningCullingMode mode;
        bool moves;
    };
    for (const Case c : {Case{GPUSKinningCullingMode::CullUpdateTransforms, true},
                         Case{GPUSKinningCullingMode::CullCompletely, false}}) {
        GPUSkinningPlayerMono* mono = Unit("walker", 0);
        mono->rootMotionEnabled = true;
        mono->cullingMode = c.mode;
        // Called by hand instead of leaving it to the first tick, since the culling group must
        // exist before the player can be marked unseen.
        mono->Init();
        // Index 0 is right in both rounds because the previous walker was destroyed at the end of
        // its round.
        mono->resources->cullingGroup->SetSeen(0, false);  // out of the camera's sight
        int events = 0;
        fx.Step();
        mono->Player()->onAnimEvent.push_back([&](GPUSkinningPlayer&, int id) { events += id == 42; });
        const auto start = mono->transform().position();
        // Ten ticks of 1/30 s advance about ten frames, at 0.5 per frame roughly 5 units, so the
        // limit of 2 leaves slack. That is less than one 30-frame loop, so frame 3 is passed once
        // and its event fires once.
        fx.Step(10, 1.0 / 30.0);
        const float moved = glm::length(mono->transform().position() - start);
        if (c.moves) EXPECT_GT(moved, 2.0f);
        else EXPECT_EQ(moved, 0);
        EXPECT_EQ(events, 1);
        EXPECT_EQ(mono->Player()->drawnFrames, 0);  // never visible: nothing drawn
        platform::engine::SceneObject::DestroyImmediate(mono->sceneObject());
    }
}

}  // namespace
