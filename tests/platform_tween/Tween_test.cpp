/*
 * Steps an engine fixture by fixed frames and compares tween values with ones worked out by hand.
 * Ease functions and curves are evaluated directly; the other tests create tweens through Tweens
 * and let Frame advance them. Tweens made with To read and write test locals through lambdas that
 * capture by reference, so those locals have to live as long as the tween can run. Complete and a
 * completing Kill act at once, without waiting for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/RectTransform.h"

using namespace platform::engine;
using namespace platform::tween;

namespace {

// Expected values at a quarter and at half of the way. InQuad is 0.25² = 0.0625, OutQuad is 1 -
// 0.75² = 0.4375, InExpo is 2^(10 × (0.25 - 1)) = 2^-7.5 ≈ 0.0055243.
TEST(EaseTest, TableOfEases) {
    const struct {
        Ease ease;
        float quarter, half;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
        {Ease::InExpo, 0.0055243f, 0.03125f},
        {Ease::OutExpo, 0.8232233f, 0.96875f},
        {Ease::InOutExpo, 0.015625f, 0.5f},
        {Ease::OutBounce, 0.4726563f, 0.765625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends hold even for the exponential eases, whose plain formula would give 2^-10 at 0.
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1), 1);
        EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.quarter, 1e-5);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 2), 1);  // clamped
    }
}

TEST(AnimationCurveTest, HermiteBetweenKeys) {
    const AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6);  // 3s² - 2s³
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(line.Evaluate(0.5f), 1, 1e-6);
    // An overshooting pop: out tangent 3 at the start, 0 at the end.
    const AnimationCurve pop({{0, 0, 0, 3}, {1, 1, 0, 0}});
    EXPECT_NEAR(pop.Evaluate(0.5f), 0.5f + 0.375f, 1e-6);  // h10 × 3 = 0.125 × 3
    // Outside its keys the curve holds the first or last value, and a curve without keys gives 0.
    EXPECT_EQ(pop.Evaluate(-1), 0);
    EXPECT_EQ(pop.Evaluate(5), 1);
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);
}

class TweenTest : public ::testing::Test {
protected:
    kdvtest::EngineFixture f;
    void Frame(double dt = 0.25) { f.Step(1, dt); }
};

TEST_F(TweenTest, StartsNextFrameAndEndsExactlyWithItsCompletion) {
    float value = 10;
    int completions = 0;
    std::vector<float> seenAtCompletion;
    auto t = Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 20.0f, 1.0f);
    t->SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
        seenAtCompletion.push_back(value);
    });
    value = 12;  // the start value is read when the tween first runs
    // From 12 to 20 in one second is 8 × 0.25 = 2 a frame. The first frame already counts in full,
    // so it ends at 14 and not at 12.
    const float expected[] = {14, 16, 18, 20};
    for (float e : expected) {
        Frame();
        EXPECT_NEAR(value, e, 1e-4);
    }
    EXPECT_EQ(completions, 1);
    // The end value is written before the callback runs.
    EXPECT_EQ(seenAtCompletion, std::vector<float>{20});
    EXPECT_FALSE(t->IsActive());
    Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenManager::Instance().activeCount(), 0);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0, unscaled = 0;
    Tweens::To([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
    Tweens::To([&] { return unscaled; }, [&](const float& v) { unscaled = v; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear)
        .SetUpdate(true);
    // With scale 0 the scaled tween gets no time; the one with SetUpdate(true) still advances by
    // 0.5 of its one second.
    f.engine->time().timeScale = 0;
    Frame(0.5);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4);
}

TEST_F(TweenTest, KillWithAndWithoutCompletingAndKillByTarget) {
    auto* obj = SceneObject::Create("panel");
    auto* group = obj->AddComponent<platform::uikit::CanvasGroup>();
    int done = 0;
    auto fade = Tweens::Fade(group, 0, 1);
    fade->OnComplete([&] { ++done; });
    Frame();
    // Without an argument Kill leaves the alpha where the last frame put it and skips the
    // callback.
    fade->Kill();
    EXPECT_EQ(done, 0);
    const float stopped = group->alpha();
    Frame();
    EXPECT_EQ(group->alpha(), stopped);

    auto scale = Tweens::Scale(&obj->transform(), 2.0f, 1);
    scale->OnComplete([&] { ++done; });
    scale->Complete();
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(obj->transform().localScale().x, 2, 1e-6);

    auto a = Tweens::Fade(group, 0, 1);
    auto b = Tweens::Scale(&obj->transform(), 3.0f, 1);
    // The result is the number of tweens killed: of the two, just a targets the group. The true
    // completes it, so alpha is 0 without a frame.
    EXPECT_EQ(Tweens::Kill(group, true), 1);
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_TRUE(b->IsActive());
    EXPECT_TRUE(TweenManager::Instance().IsTweening(&obj->transform()));
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    auto* obj = platform::engine::SceneObject::Create("item");
    auto* rt = platform::uikit::EnsureRectTransform(obj);
    int done = 0;
    auto move = Tweens::AnchorPos(rt, {100, 0}, 1);
    move->OnComplete([&] { ++done; });
    Frame();
    SceneObject::Destroy(obj);
    Frame();  // destroyed at the end of the previous frame
    Frame();
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(move->IsActive());
    move->Kill(true);  // completing a tween of a gone target does nothing either
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, SequenceAppendJoinCallbacksAndDelay) {
    std::vector<std::string> log;
    float x = 0, y = 0;
    auto seq = Tweens::MakeSequence();
    auto tx = Tweens::To([&] { return x; }, [&](const float& v) { x = v; }, 1.0f, 0.5f);
    tx->SetEase(Ease::Linear).OnComplete([&] { log.push_back("x"); });
    auto ty = Tweens::To([&] { return y; }, [&](const float& v) { y = v; }, 1.0f, 1.0f);
    ty->SetEase(Ease::Linear).OnComplete([&] { log.push_back("y"); });
    seq->AppendCallback([&] { log.push_back("start"); });
    seq->Append(tx).Join(ty).AppendInterval(0.25f).AppendCallback([&] { log.push_back("after"); });
    seq->OnComplete([&] { log.push_back("done"); });
    // Join starts ty together with tx at 0, and the interval follows the longer of the two:
    // max(0.5, 1) + 0.25 = 1.25.
    EXPECT_NEAR(seq->duration(), 1.25f, 1e-6);
    EXPECT_EQ(TweenManager::Instance().activeCount(), 1);  // the parts belong to the sequence

    // At 0.25 s x is 0.25 / 0.5 = 0.5 of the way, while y, twice as long, is at 0.25.
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_NEAR(x, 0.5f, 1e-4);
    EXPECT_NEAR(y, 0.25f, 1e-4);
    Frame();
    EXPECT_NEAR(x, 1, 1e-4);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "x"}));
    Frame();
    Frame();
    EXPECT_NEAR(y, 1, 1e-4);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "x", "y"}));
    // At 1.25 s the last callback and the end of the sequence fall in one frame; the callback goes
    // first.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "x", "y", "after", "done"}));

    float z = 0;
    auto delayed = Tweens::To([&] { return z; }, [&](const float& v) { z = v; }, 1.0f, 0.5f);
    // The delay ends inside the second frame: 0.5 - 0.4 leaves 0.1 s, and 0.1 / 0.5 = 0.2.
    delayed->SetEase(Ease::Linear).SetDelay(0.4f);
    Frame();
    EXPECT_EQ(z, 0);
    Frame();
    EXPECT_NEAR(z, 0.2f, 1e-4);  // 0.1 s of the frame was left after the delay
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOthersRun) {
    float a = 0, b = 0;
    // Both tweens last 0.1 s and so end within one 0.25 s frame. The exception from this callback
    // must neither leave the frame nor stop the other tween.
    Tweens::To([&] { return a; }, [&](const float& v) { a = v; }, 1.0f, 0.1f)->OnComplete([] {
        throw std::runtime_error("bad");
    });
    Tweens::To([&] { return b; }, [&](const float& v) { b = v; }, 1.0f, 0.1f);
    Frame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(f.log.Contains("bad"));
}

}  // namespace
