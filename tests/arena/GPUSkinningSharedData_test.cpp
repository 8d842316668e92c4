/*
 * Checks the small rules and containers that skinning relies on, without a player or scene: where
 * a frame's pixels start, how a cross-fade is weighted and when it counts as blending, and how the
 * two lists handle growth, removal and being empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/skinning/GPUSkinningBetterList.h"
#include "arena/skinning/GPUSkinningClip.h"
#include "arena/skinning/GPUSkinningMaterialState.h"

namespace {

TEST(GPUSkinningLayout, AFrameStartsAfterThreePixelsPerBonePerEarlierFrame) {
    // 600 + 3 frames * 20 bones * 3 pixels = 780.
    EXPECT_EQ(GPUSkinningFrameFirstPixel(20, 600, 3), 780);
    EXPECT_EQ(GPUSkinningFrameFirstPixel(20, 600, 0), 600);
    EXPECT_EQ(GPUSkinningFrameFirstPixel(1, 0, 5), 15);
}

TEST(GPUSkinningBlendRules, BlendFactorClampsAndBlendingNeedsAnOutgoingClipAndAWindow) {
    const GPUSkinningClip outgoing{"idle", 1, 30, GPUSkinningWrapMode::Loop};
    EXPECT_FLOAT_EQ(GPUSkinningBlend::CrossFadeBlendFactor(0.1f, 0.4f), 0.25f);
    EXPECT_FLOAT_EQ(GPUSkinningBlend::CrossFadeBlendFactor(1, 0.4f), 1);
    EXPECT_FLOAT_EQ(GPUSkinningBlend::CrossFadeBlendFactor(-1, 0.4f), 0);
    // The end of the window is inclusive: 0.4 of 0.4 s still blends, 0.41 does not. A window of
    // zero never blends, even at time 0.
    EXPECT_TRUE(GPUSkinningBlend::IsCrossFadeBlending(&outgoing, 0.4f, 0.4f));
    EXPECT_FALSE(GPUSkinningBlend::IsCrossFadeBlending(&outgoing, 0.4f, 0.41f));
    EXPECT_FALSE(GPUSkinningBlend::IsCrossFadeBlending(&outgoing, 0, 0));
    EXPECT_FALSE(GPUSkinningBlend::IsCrossFadeBlending(nullptr, 0.4f, 0.1f));
    EXPECT_EQ(kGPUSkinningKeywords[static_cast<int>(GPUSkinningMaterialState::RootOff_BlendOn_CrossFadeRootOn)],
              "ROOTOFF_BLENDON_CROSSFADEROOTON");
}

TEST(GPUSkinningBetterListTest, GrowsByItsStepAndRemovesInPlace) {
    // A step of 0 is raised to 1, since the buffer could not grow otherwise.
    GPUSkinningBetterList<int> list(0);
    EXPECT_EQ(list.bufferIncrement, 1);
    EXPECT_EQ(list.Pop(), 0);
    EXPECT_EQ(list.Peek(), 0);
    list.RemoveAt(0);  // no buffer: ignored

    GPUSkinningBetterList<int> spheres(100);
    // The 101st item exceeds the first 100 slots and adds another step of 100.
    for (int i = 0; i < 101; ++i) spheres.Add(i);
    EXPECT_EQ(spheres.bufferLength, 200);
    // Later items move down by one, so 1 is now in front and 100 is last at index 99. The two
    // calls after it are out of range and change nothing.
    spheres.RemoveAt(0);
    spheres.RemoveAt(500);
    spheres.RemoveAt(-1);
    EXPECT_EQ(spheres.size, 100);
    EXPECT_EQ(spheres[0], 1);
    EXPECT_EQ(spheres[100], 0);  // freed slot cleared
    EXPECT_EQ(spheres.Pop(), 100);
    EXPECT_EQ(spheres.Peek(), 99);

    GPUSkinningBetterList<int> range(2);
    range.AddRange({});
    EXPECT_EQ(range.bufferLength, 0);
    // Three items need more than the step of 2, so the buffer grows to exactly 3. The next item
    // fits within one step: 3 + 2 = 5.
    range.AddRange({1, 2, 3});
    EXPECT_EQ(range.bufferLength, 3);
    range.AddRange({4});
    EXPECT_EQ(range.bufferLength, 5);
    EXPECT_EQ(range.size, 4);
    EXPECT_EQ(range[3], 4);
    // Clear keeps the buffer for reuse; Release gives it up.
    range.Clear();
    EXPECT_EQ(range.bufferLength, 5);
    range.Release();
    EXPECT_EQ(range.bufferLength, 0);
    EXPECT_EQ(range.buffer, nullptr);
}

TEST(GPUSkinningCycleListTest, WrapsAroundAndAnswersNoneWhenEmpty) {
    GPUSkinningCycleList<std::string> cycle;
    EXPECT_EQ(cycle.Peek(), "");
    cycle.Set({"a", "b"});
    EXPECT_EQ(cycle.Peek(), "a");
    cycle.Next();
    EXPECT_EQ(cycle.Peek(), "b");
    cycle.Next();
    EXPECT_EQ(cycle.Peek(), "a");
}

}  // namespace
