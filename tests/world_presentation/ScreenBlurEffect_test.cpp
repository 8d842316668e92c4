/*
 * Requests a blurred still of the screen and checks, from the blit log and the texture pool's lent
 * count, how it was made and handed back. A request copies the screen into a smaller pooled
 * texture, blurs it there through a scratch texture, and leaves the component disabled. The
 * fixture sets a 1080 by 2400 screen and empties the log after set-up, so each test counts its own
 * blits alone.
 */
#include "ui/effects/ScreenBlurEffect.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/render/RenderTexturePool.h"
#include "platform/engine/scene/SceneObject.h"

namespace {

using platform::engine::Graphics;
using platform::engine::RenderTexturePool;
using platform::engine::SceneObject;

struct ScreenBlurEffectTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    ScreenBlurEffect* blur = nullptr;

    void SetUp() override {
        fx.engine->screen().width = 1080;
        fx.engine->screen().height = 2400;
        blur = SceneObject::Create("UICamera")->AddComponent<ScreenBlurEffect>();
        blur->blur_mat = std::make_shared<platform::engine::Material>("Hidden/ScreenBlur");
        // Let one frame pass before the log is cleared, so that anything drawn at start-up stays
        // out of the counts.
        fx.Step();
        Graphics::ClearBlits();
    }
};

TEST_F(ScreenBlurEffectTest, StillIsAFifthOfTheScreenBlurredInTwoPassesPerIteration) {
    blur->EnableBlurRender();
    ASSERT_TRUE(blur->curBlurRT);
    // 1080 / 5 = 216 and 2400 / 5 = 480, so the still keeps the shape of the screen.
    EXPECT_EQ(blur->curBlurRT->width(), 216);
    EXPECT_EQ(blur->curBlurRT->height(), 480);
    EXPECT_FALSE(blur->enabled());
    EXPECT_FALSE(blur->temp_rt);

    const auto& blits = Graphics::blits();
    ASSERT_EQ(blits.size(), 7u);  // one scaled copy, then two passes for each of three iterations
    EXPECT_EQ(blits[0].dest, blur->curBlurRT);
    EXPECT_EQ(blits[0].source->width(), 1080);
    const float sizes[] = {1.1f, 1.2f, 1.3f};
    // Iteration i uses blits 1 + 2i and 2 + 2i, so i = 2 ends on blit 6, the last of the seven.
    // The horizontal pass writes to a scratch texture and the vertical pass writes back, which
    // leaves the result in the still after each iteration.
    for (int i = 0; i < 3; ++i) {
        const auto& hor = blits[1 + 2 * i];
        const auto& ver = blits[2 + 2 * i];
        EXPECT_EQ(hor.pass, ScreenBlurEffect::BLUR_HOR_PASS);
        EXPECT_EQ(ver.pass, ScreenBlurEffect::BLUR_VER_PASS);
        EXPECT_EQ(hor.source, blur->curBlurRT);
        EXPECT_EQ(ver.dest, blur->curBlurRT);
        EXPECT_EQ(hor.dest, ver.source);
        EXPECT_NEAR(hor.blurSize, sizes[i], 1e-5);
    }
    // Only the still itself stays lent; the scratch textures went back to the pool.
    EXPECT_EQ(RenderTexturePool::activeCount(), 1);
}

TEST_F(ScreenBlurEffectTest, SecondRequestInTheSameFrameSharesTheStill) {
    blur->EnableBlurRender();
    const auto first = blur->curBlurRT;
    const size_t blitsAfterFirst = Graphics::blits().size();
    blur->EnableBlurRender();
    EXPECT_EQ(blur->curBlurRT, first);
    EXPECT_EQ(Graphics::blits().size(), blitsAfterFirst);
    EXPECT_EQ(blur->liveBlurTextures(), 1);

    // A new frame ends the sharing. The first still was not released, so it stays counted beside
    // the new one.
    fx.Step();
    blur->EnableBlurRender();
    EXPECT_NE(blur->curBlurRT, first);
    EXPECT_EQ(blur->liveBlurTextures(), 2);
}

TEST_F(ScreenBlurEffectTest, ReleasingHandsTheStillBackOnceAndNoneIsHarmless) {
    blur->ReleaseBlurRT(nullptr);
    blur->EnableBlurRender();
    const auto still = blur->curBlurRT;
    blur->ReleaseBlurRT(still);
    blur->ReleaseBlurRT(still);  // handed back twice: counted once
    EXPECT_EQ(blur->liveBlurTextures(), 0);
    EXPECT_EQ(RenderTexturePool::activeCount(), 0);
}

TEST_F(ScreenBlurEffectTest, BadSettingsStillGiveAStill) {
    // A divisor of 0 leaves the still at full width, and without a material the blur passes are
    // left out, so the copy is the single blit.
    blur->blur_down_sample = 0;
    blur->blur_mat.reset();
    blur->EnableBlurRender();
    ASSERT_TRUE(blur->curBlurRT);
    EXPECT_EQ(blur->curBlurRT->width(), 1080);
    EXPECT_EQ(Graphics::blits().size(), 1u);
}

TEST_F(ScreenBlurEffectTest, DisabledBlurRenderClearsTheFlagAndDisables) {
    // Both switches are set by hand because EnableBlurRender leaves the component disabled, which
    // would make the last check pass on its own.
    blur->render_blur_effect = true;
    blur->SetEnabled(true);
    blur->DisabledBlurRender();
    EXPECT_FALSE(blur->render_blur_effect);
    EXPECT_FALSE(blur->enabled());
}

}  // namespace
