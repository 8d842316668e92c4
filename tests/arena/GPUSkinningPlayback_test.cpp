/*
 * Drives a bare GPUSkinningPlayer without any scene: a test edits the shared animation's clips,
 * calls Play, CrossFade or PlayQueue, advances time in fixed steps through Update, and then reads
 * back frame, clip name, blend state and material variant. The player sees those edits because it
 * works on the same GPUSkinningAnimation object. Time passes just through Update, so the order of
 * starts and steps decides the expected numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arena/skinning/GPUSkinningPlayer.h"

namespace {

std::shared_ptr<GPUSkinningAnimation> Runner() {
    auto anim = std::make_shared<GPUSkinningAnimation>();
    // The order matters: tests reach into clips[0] for "run" and clips[1] for "A". Lengths are in
    // seconds, followed by frames per second. The short once clips let a queue run through several
    // of them in a few dozen small steps.
    anim->clips = {{"run", 1.0f, 30, GPUSkinningWrapMode::Loop},
                   {"A", 0.5f, 10, GPUSkinningWrapMode::Once},
                   {"B", 0.3f, 10, GPUSkinningWrapMode::Once},
                   {"C", 0.2f, 10, GPUSkinningWrapMode::Once}};
    return anim;
}

TEST(GPUSkinningFrames, LoopingClipFrameIndexWrapsAndHoldsTheLastFrameAtTheExactEnd) {
    const GPUSkinningClip clip{"run", 1.0f, 30, GPUSkinningWrapMode::Loop};
    EXPECT_EQ(clip.frameCount(), 30);
    struct Case {
        float t;
        int frame;
    };
    // 1.05 s wraps to 0.05 s, and 0.05 * 30 = 1.5 gives frame 1; 2.5 s wraps to 0.5 s, frame 15.
    // Exactly 1.0 s does not wrap to frame 0 but holds frame 29, so that a finished pass shows its
    // last pose.
    for (const Case c : {Case{0, 0}, Case{0.999f, 29}, Case{1.0f, 29}, Case{1.05f, 1}, Case{2.5f, 15}})
        EXPECT_EQ(clip.FrameIndexAt(c.t), c.frame) << c.t;
}

struct Playback : ::testing::Test {
    // Must stay above player: members are initialised in declaration order, and player is built
    // from anim.
    std::shared_ptr<GPUSkinningAnimation> anim = Runner();
    GPUSkinningPlayer player{anim};
};

TEST_F(Playback, NormalizedTimePlacesALoopingClipAtItsPhaseWhateverItsOffset) {
    anim->clips[0].individualDifferenceEnabled = true;
    // With individual difference on, the clip gets an offset in timeDiff between 0 and 1. The
    // requested phase still has to come out as 0.5 * 30 = frame 15, so the offset may not shift
    // it.
    player.Play("run", 0.5f);
    EXPECT_GE(player.timeDiff, 0);
    EXPECT_LE(player.timeDiff, 1);
    EXPECT_EQ(player.FrameIndex(), 15);
    // Normalized time is counted in frames over the last index, 29, and not over the frame count
    // of 30.
    EXPECT_NEAR(player.NormalizedTime(), 15.0f / 29.0f, 1e-6);
    anim->clips[0].individualDifferenceEnabled = false;
    player.SetNormalizedTime(7);  // clamped to 1: exactly the clip's end
    EXPECT_EQ(player.FrameIndex(), 29);

    GPUSkinningPlayer empty{anim};
    empty.SetNormalizedTime(0.5f);  // no clip: nothing
    EXPECT_EQ(empty.NormalizedTime(), 0);
    EXPECT_EQ(empty.PlayingClipName(), "");
    EXPECT_EQ(empty.WrapMode(), GPUSkinningWrapMode::Once);
    // Clip lengths are looked up by name in the animation, so this works before anything plays; an
    // unknown name gives 0.
    EXPECT_EQ(empty.GetClipLength("B"), 0.3f);
    EXPECT_EQ(empty.GetClipLength("nope"), 0);
}

TEST_F(Playback, QueueAdvancesWhenOnceClipsEndAndLoopsOverItsClips) {
    player.Play("C");
    // The empty part between the commas is dropped, leaving two clips. "C" is still playing and is
    // not cut off: the queue takes over when it ends after 0.2 s.
    player.PlayQueue("A,,B", true);
    EXPECT_EQ(player.mQueueClips.size(), 2u);
    std::vector<std::string> seen;
    // 60 steps of 0.05 s make 3 s. C, A, B and the second A take 0.2 + 0.5 + 0.3 + 0.5 = 1.5 s, so
    // the second B is reached with room to spare.
    for (int i = 0; i < 60; ++i) {
        player.Update(0.05f);
        // Stores a name just when it changes, giving one entry per turn instead of one per step.
        if (seen.empty() || seen.back() != player.PlayingClipName()) seen.push_back(player.PlayingClipName());
    }
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5),
              (std::vector<std::string>{"C", "A", "B", "A", "B"}));

    // Without loop the queue empties past its end and the last once clip holds its last frame.
    player.Play("C");
    player.PlayQueue("B", false);
    // 2 s is far more than the 0.5 s that C and B last together, so the player is well past the
    // end of the queue.
    for (int i = 0; i < 40; ++i) player.Update(0.05f);
    EXPECT_EQ(player.PlayingClipName(), "B");
    EXPECT_TRUE(player.mQueueClips.empty());
    EXPECT_TRUE(player.IsTimeAtTheEndOfLoop());

    // A looping clip in the queue keeps playing: the queue stops advancing.
    player.Play("C");
    player.PlayQueue("run,A", false);
    for (int i = 0; i < 100; ++i) player.Update(0.05f);
    EXPECT_EQ(player.PlayingClipName(), "run");

    // A text that yields no clip also drops the loop request, although true was passed.
    player.PlayQueue(" ", true);
    EXPECT_TRUE(player.mQueueClips.empty());
    EXPECT_FALSE(player.mQueueLoop);
    player.PlayQueue("a, A", true);  // no trimming: neither part names a clip
    EXPECT_TRUE(player.mQueueClips.empty());
}

TEST_F(Playback, StopFreezesResumeNeedsAClipAndSpeedScalesTime) {
    player.Resume();
    EXPECT_FALSE(player.isPlaying);
    player.Play("run");
    player.SetSpeed(2);
    player.Update(0.1f);
    EXPECT_FLOAT_EQ(player.CurrentTime(), 0.2f);
    player.Stop();
    player.Update(0.1f);
    EXPECT_FLOAT_EQ(player.CurrentTime(), 0.2f);
    // Goes on from the frozen 0.2 s; the step taken while stopped is not made up. 0.1 s at speed 2
    // then adds another 0.2 s.
    player.Resume();
    player.Update(0.1f);
    EXPECT_FLOAT_EQ(player.CurrentTime(), 0.4f);
}

TEST_F(Playback, CrossFadeOfLengthZeroDoesNotBlendAndTheOutgoingFrameFollowsItsOwnTime) {
    player.Play("run");
    player.Update(0.5f);
    player.CrossFade("A", 0);
    EXPECT_FALSE(player.IsBlending());
    EXPECT_EQ(player.CurrentMaterialState(), GPUSkinningMaterialState::RootOff_BlendOff);

    player.Play("run");
    player.Update(0.5f);  // run at 0.5 s
    player.CrossFade("B", 0.2f);
    EXPECT_TRUE(player.IsBlending());
    EXPECT_EQ(player.CurrentMaterialState(), GPUSkinningMaterialState::RootOff_BlendOn_CrossFadeRootOff);
    EXPECT_EQ(player.CrossFadeFrameIndex(), 15);
    // The outgoing "run" keeps its own clock during the fade: 0.5 + 0.1 = 0.6 s, frame 18. The
    // fade itself is at 0.1 / 0.2 = 0.5.
    player.Update(0.1f);
    EXPECT_EQ(player.CrossFadeFrameIndex(), 18);
    EXPECT_FLOAT_EQ(player.CrossFadeBlend(), 0.5f);
    // The fade has now lasted 0.3 s, past its 0.2 s window.
    player.Update(0.2f);
    EXPECT_FALSE(player.IsBlending());
}

TEST_F(Playback, VariantFollowsRootMotionAndTheOutgoingClip) {
    using S = GPUSkinningMaterialState;
    EXPECT_EQ(player.CurrentMaterialState(), S::RootOff_BlendOff);
    // The root-on variant takes both the clip's own flag and the player's switch. "B" is left
    // without the flag, so the fades below can mix clips with and without it.
    anim->clips[0].rootMotionEnabled = true;
    anim->clips[1].rootMotionEnabled = true;
    player.SetRootMotionEnabled(true);
    player.Play("run");
    EXPECT_EQ(player.CurrentMaterialState(), S::RootOn_BlendOff);
    player.CrossFade("A", 0.5f);
    EXPECT_EQ(player.CurrentMaterialState(), S::RootOn_BlendOn_CrossFadeRootOn);
    player.CrossFade("B", 0.5f);  // B has no root motion, A (outgoing) has
    EXPECT_EQ(player.CurrentMaterialState(), S::RootOff_BlendOn_CrossFadeRootOn);
    player.CrossFade("run", 0.5f);  // outgoing B without root motion
    EXPECT_EQ(player.CurrentMaterialState(), S::RootOn_BlendOn_CrossFadeRootOff);
    // The player's switch overrides both clip flags at once, for the incoming and the outgoing
    // side, without a new clip being started.
    player.SetRootMotionEnabled(false);
    EXPECT_EQ(player.CurrentMaterialState(), S::RootOff_BlendOn_CrossFadeRootOff);
    EXPECT_EQ(player.rootMotionFrameIndex, -1);
}

TEST_F(Playback, EventsFireOncePerNewFrameAlsoWhenCulled) {
    // Two events share frame 2, and the first one listed is the one that fires: id 8 is absent
    // from the expected result.
    anim->clips[1].events = {{2, 7}, {2, 8}, {4, 9}};
    std::vector<int> fired;
    player.onAnimEvent.push_back([&](GPUSkinningPlayer& p, int id) {
        EXPECT_EQ(&p, &player);
        fired.push_back(id);
    });
    player.SetCullingMode(GPUSKinningCullingMode::CullCompletely);
    player.SetVisible(false);
    player.Play("A");
    // One second covers the 0.5 s clip and then holds its last frame. Neither the second tick on a
    // frame nor the hold at the end may fire an event again.
    for (int i = 0; i < 20; ++i) player.Update(0.05f);  // 10 fps clip: two ticks per frame
    EXPECT_EQ(fired, (std::vector<int>{7, 9}));
    EXPECT_EQ(player.drawnFrames, 0);  // culled completely: no new frames drawn

    player.SetCullingMode(GPUSKinningCullingMode::AlwaysAnimate);
    player.Play("C");
    for (int i = 0; i < 4; ++i) player.Update(0.05f);
    EXPECT_GT(player.drawnFrames, 0);
}

TEST(GPUSkinningEvents, CompareByFrameIndexDescendingAndNeverEqual) {
    const GPUSkinningAnimEvent five{5, 0}, two{2, 0};
    // The larger frame index sorts first, hence -1. Equal indices give 1, so callers can't wait
    // for a 0 to detect a tie.
    EXPECT_EQ(five.CompareTo(two), -1);
    EXPECT_EQ(two.CompareTo(five), 1);
    EXPECT_EQ(two.CompareTo(two), 1);
}

}  // namespace
