#include <gtest/gtest.h>

#include "TestSupport.h"
#include "arena/GPUSkinningPlayerMono.h"
#include "platform/engine/SceneObject.h"

using platform::engine::SceneObject;

namespace {

struct BakedComponent : ::testing::Test {
    kdvtest::EngineFixture fx;
    std::shared_ptr<GPUSkinningAnimation> anim = [] {
        auto a = std::make_shared<GPUSkinningAnimation>();
        for (int i = 0; i < 6; ++i) a->clips.push_back({"clip" + std::to_string(i), 1.0f, 30, GPUSkinningWrapMode::Loop});
        return a;
    }();
    GPUSkinningPlayerMono* Unit(const char* name, int defaultIndex) {
        auto* mono = SceneObject::Create(name)->AddComponent<GPUSkinningPlayerMono>();
        mono->anim = anim;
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
    EXPECT_EQ(mono->lastPlayingClipIndex, 9);
}

TEST_F(BakedComponent, AChangedDefaultIndexStartsOnTheNextTickAndIndividualDifferenceWaitsForAStart) {
    GPUSkinningPlayerMono* mono = Unit("soldier", 0);
    fx.Step();
    mono->SetIndividualDifferenceEnabled(true);
    EXPECT_FALSE(anim->clips[0].individualDifferenceEnabled);
    mono->defaultPlayingClipIndex = 2;
    fx.Step();
    EXPECT_EQ(mono->Player()->PlayingClipName(), "clip2");
    EXPECT_TRUE(anim->clips[2].individualDifferenceEnabled);
    EXPECT_FALSE(mono->isSetIndividualDifference);

    mono->PlayAni(-1);
    mono->PlayAni(6);
    EXPECT_EQ(mono->defaultPlayingClipIndex, 2);
    mono->PlayAni(4);
    EXPECT_EQ(mono->Player()->PlayingClipName(), "clip4");
}

TEST_F(BakedComponent, WithoutAnimationThereIsNoPlayerAndPlayAniOnlyStoresTheIndex) {
    auto* mono = SceneObject::Create("bare")->AddComponent<GPUSkinningPlayerMono>();
    fx.Step();
    EXPECT_EQ(mono->Player(), nullptr);
    mono->anim = anim;
    mono->PlayAni(3);
    EXPECT_EQ(mono->defaultPlayingClipIndex, 3);
    EXPECT_EQ(mono->Player(), nullptr);
}

}  // namespace
