#include <gtest/gtest.h>

#include "arena/skinning/GPUSkinningPlayer.h"

namespace {

std::shared_ptr<GPUSkinningAnimation> Soldier() {
    auto anim = std::make_shared<GPUSkinningAnimation>();
    anim->clips = {{"idle", 1.0f, 30, GPUSkinningWrapMode::Loop},
                   {"attack", 0.5f, 30, GPUSkinningWrapMode::Once},
                   {"die", 2.0f, 30, GPUSkinningWrapMode::Once},
                   {"idle", 9.0f, 30, GPUSkinningWrapMode::Loop}};
    return anim;
}

struct Player : ::testing::Test {
    std::shared_ptr<GPUSkinningAnimation> anim = Soldier();
    GPUSkinningPlayer player{anim};
};

TEST_F(Player, PlayTakesTheFirstClipOfTheNameAtAClampedNormalisedTime) {
    player.Play("idle", 0.5f);
    ASSERT_NE(player.playingClip, nullptr);
    EXPECT_EQ(player.playingClip, &anim->clips[0]);
    EXPECT_FLOAT_EQ(player.CurrentTime(), 0.5f);
    player.Play("die", 0.25f);
    EXPECT_FLOAT_EQ(player.CurrentTime(), 0.5f);
    player.Play("die", -1);  // same clip, still playing: no restart
    EXPECT_FLOAT_EQ(player.CurrentTime(), 0.5f);
    player.Play("attack", 3);
    EXPECT_FLOAT_EQ(player.CurrentTime(), 0.5f);  // clamped to the clip's end
    player.Play("die", 0);
    player.Play("walk", 0);
    EXPECT_EQ(player.playingClip, &anim->clips[2]);
}

TEST_F(Player, TheSameClipRestartsOnlyWhenStoppedOrAPlayOnceClipHasEnded) {
    player.Play("idle");
    player.Update(0.4f);
    player.Play("idle");
    EXPECT_FLOAT_EQ(player.CurrentTime(), 0.4f);  // looping and playing: goes on
    player.Stop();
    player.Play("idle");
    EXPECT_FLOAT_EQ(player.CurrentTime(), 0);
    EXPECT_TRUE(player.isPlaying);

    player.Play("attack");
    player.Update(0.2f);
    player.Play("attack");
    EXPECT_FLOAT_EQ(player.CurrentTime(), 0.2f);
    player.Update(1);
    EXPECT_TRUE(player.IsTimeAtTheEndOfLoop());
    player.Play("attack");
    EXPECT_FLOAT_EQ(player.CurrentTime(), 0);
}

TEST_F(Player, CrossFadeBlendsFromTheOutgoingClip) {
    player.CrossFade("idle", 0.3f);  // nothing playing: a plain play
    EXPECT_EQ(player.playingClip, &anim->clips[0]);
    EXPECT_FALSE(player.IsCrossFading());
    player.Update(0.25f);

    player.CrossFade("attack", 0.2f);
    EXPECT_EQ(player.playingClip, &anim->clips[1]);
    EXPECT_EQ(player.lastPlayedClip, &anim->clips[0]);
    EXPECT_FLOAT_EQ(player.lastPlayedTime, 0.25f);
    EXPECT_TRUE(player.IsCrossFading());
    player.Update(0.1f);
    EXPECT_FLOAT_EQ(player.CrossFadeBlend(), 0.5f);
    player.Update(0.1f);
    EXPECT_FALSE(player.IsCrossFading());

    // The same clip: unforced only at its end and without a blend; forced always, with one.
    player.CrossFade("attack", 0.2f);
    EXPECT_FLOAT_EQ(player.CurrentTime(), 0.2f);
    player.CrossFade("attack", 0.2f, true);
    EXPECT_FLOAT_EQ(player.CurrentTime(), 0);
    EXPECT_TRUE(player.IsCrossFading());
    player.Update(1);
    player.CrossFade("attack", 0.2f);
    EXPECT_FLOAT_EQ(player.CurrentTime(), 0);
    EXPECT_FALSE(player.IsCrossFading());

    player.CrossFade("walk", 0.2f);
    EXPECT_EQ(player.playingClip, &anim->clips[1]);
}

TEST_F(Player, FrameIndexFollowsTheClipTime) {
    player.Play("idle");
    player.Update(1.25f);  // looped once
    EXPECT_EQ(player.FrameIndex(), 7);
    player.Play("attack");
    player.Update(5);
    EXPECT_EQ(player.FrameIndex(), anim->clips[1].frameCount() - 1);
}

TEST_F(Player, ANegativeSpeedNeverGivesANegativeFrame) {
    player.SetSpeed(-1);
    player.Play("idle");
    player.Update(0.1f);  // -0.1 s into a 30-frame loop: counted back from its end
    EXPECT_EQ(player.FrameIndex(), 27);
    for (int i = 0; i < 40; ++i) {
        player.Update(0.07f);
        EXPECT_GE(player.FrameIndex(), 0) << i;
        EXPECT_LT(player.FrameIndex(), 30) << i;
    }
    // A once clip played backwards stays on its first frame.
    player.Play("die");
    player.Update(0.5f);
    EXPECT_EQ(player.FrameIndex(), 0);
    // An outgoing clip with a negative clock is read the same way.
    player.SetSpeed(-2);
    player.CrossFade("attack", 1, false);
    player.Update(0.1f);
    EXPECT_GE(player.CrossFadeFrameIndex(), 0);
}

TEST_F(Player, ANegativeSpeedPlaysBackwardsThroughValidFrames) {
    player.Play("idle");  // 30 frames a second, 1 s
    player.SetSpeed(-1);
    const int count = anim->clips[0].frameCount();
    struct Step {
        float dt;
        int frame;
    };
    // 0.1 s back from the start is 3 frames before the end; then on back round the loop.
    for (const Step s : {Step{0.1f, count - 3}, Step{0.5f, count - 18}, Step{0.6f, count - 6}}) {
        player.Update(s.dt);
        EXPECT_EQ(player.FrameIndex(), s.frame) << "after " << s.dt;
        EXPECT_GE(player.FrameIndex(), 0);
        EXPECT_LT(player.FrameIndex(), count);
    }
    player.Play("attack", 0);  // cross-fading out of the backwards loop
    EXPECT_GE(player.CrossFadeFrameIndex(), 0);
    EXPECT_LT(player.CrossFadeFrameIndex(), count);
}

}  // namespace
