/*
 * Runs the animation helpers on an object with two legacy clips, and the Animator helpers on a
 * second object. The play helpers start a clip and arrange a callback after one clip length,
 * measured in unscaled time and so independent of the clip's own speed or progress. The fixture
 * counts those callbacks and records when the last one came. A missing clip or component leads to
 * no callback at all.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/timers/Timer.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "ui/objects/GameObjectExtention.h"

using platform::engine::Animation;
using platform::engine::LogType;
using platform::engine::SceneObject;
using platform::engine::Time;
using GOE = GameObjectExtention;

namespace {

struct LegacyAnimation : ::testing::Test {
    kdvtest::EngineFixture fx;
    SceneObject* obj = nullptr;
    Animation* animation = nullptr;
    int calls = 0;
    double calledAt = -1;

    // "open" is added first, which makes it the default clip that a call without a name plays. The
    // lengths differ, 2 s and 1 s, so that the tests can tell which one is used.
    void SetUp() override {
        Timer::ResetForTests();
        fx.Step();
        obj = SceneObject::Create("door");
        animation = obj->AddComponent<Animation>();
        animation->AddClip({"open", 2});
        animation->AddClip({"close", 1});
    }
    // Callbacks from Counter hold a pointer to this fixture, so the timers are reset again before
    // it is destroyed.
    void TearDown() override { Timer::ResetForTests(); }
    GOE::Callback Counter() {
        return GOE::Callback::FromCallable([this] {
            ++calls;
            calledAt = Time::unscaledTime();
        });
    }
};

TEST_F(LegacyAnimation, ForwardCallsBackAfterOneClipLengthOfUnscaledTimeWhateverTheSpeed) {
    const double start = Time::unscaledTime();
    Time::SetTimeScale(0);  // the clip itself stands still
    GOE::PlayAnimationForward(obj, std::string("open"), Counter());
    EXPECT_TRUE(animation->IsPlaying("open"));
    EXPECT_EQ(animation->GetState("open")->time, 0);
    // 1.9 s is just short of the 2 s clip; the two further frames take it to 2.1 s.
    fx.Step(19, 0.1);
    EXPECT_EQ(calls, 0);
    fx.Step(2, 0.1);
    EXPECT_EQ(calls, 1);
    // The callback can only come on a frame boundary, so it may be up to one 0.1 s frame late.
    EXPECT_NEAR(calledAt - start, 2.0, 0.11);
    EXPECT_EQ(animation->GetState("open")->time, 0);
    fx.Step(30, 0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(LegacyAnimation, AnAbsentNameMeansTheDefaultClip) {
    GOE::PlayAnimation(obj, std::nullopt, 0.5f, 0.25f);
    EXPECT_TRUE(animation->IsPlaying("open"));
    EXPECT_EQ(animation->GetState("open")->speed, 0.5f);
    EXPECT_EQ(animation->GetState("open")->time, 0.25f);
    fx.Step(1, 0.2);
    // The clip starts at 0.25 and moves 0.2 s at half speed: 0.25 + 0.2 * 0.5 = 0.35.
    EXPECT_FLOAT_EQ(animation->GetState("open")->time, 0.35f);
}

TEST_F(LegacyAnimation, ReverseEndPauseAndContinue) {
    // Playing backwards starts at the clip's end, time 1, with speed -1. A null callback is
    // accepted.
    GOE::PlayAnimationReverse(obj, std::string("close"), nullptr);
    EXPECT_EQ(animation->GetState("close")->speed, -1);
    EXPECT_EQ(animation->GetState("close")->time, 1);
    fx.Step(1, 0.25);
    EXPECT_FLOAT_EQ(animation->GetState("close")->time, 0.75f);

    GOE::PauseAnimation(obj, std::string("close"), Counter());
    fx.Step(1, 0.25);
    EXPECT_FLOAT_EQ(animation->GetState("close")->time, 0.75f);
    // A paused clip still calls back after one full clip length.
    fx.Step(4, 0.25);
    EXPECT_EQ(calls, 1);

    // Continuing sets speed 1, so a clip that was running backwards before the pause now goes
    // forwards.
    GOE::ContinuePlayAnimation(obj, std::string("close"), Counter());
    EXPECT_EQ(animation->GetState("close")->speed, 1);
    fx.Step(5, 0.25);
    EXPECT_EQ(calls, 2);

    // Ending jumps to the clip's last moment, 2 s for "open", without leaving it playing.
    GOE::EndAnimation(obj, std::string("open"));
    EXPECT_EQ(animation->GetState("open")->time, 2);
    EXPECT_FALSE(animation->IsPlaying("open"));
}

TEST_F(LegacyAnimation, AnUnknownClipDoesNothingAndAMissingComponentIsLogged) {
    GOE::PlayAnimation(obj, std::string("nope"), 1, 0);
    // The callback is dropped with an unknown clip, so code that waits for it would wait for good.
    GOE::PlayAnimationForward(obj, std::string("nope"), Counter());
    EXPECT_FALSE(animation->isPlaying());
    fx.Step(30, 0.1);
    EXPECT_EQ(calls, 0);

    SceneObject* bare = SceneObject::Create("bare");
    GOE::PlayAnimationForward(bare, std::string("open"), Counter());
    EXPECT_TRUE(fx.log.Contains(LogType::Error, "播放Animation失败 未找到该组件 bare"));
    fx.Step(30, 0.1);
    EXPECT_EQ(calls, 0);
}

TEST_F(LegacyAnimation, AnimatorUpdateModeAndClipLengths) {
    SceneObject* hero = SceneObject::Create("hero");
    auto* animator = hero->AddComponent<platform::engine::Animator>();
    auto controller = std::make_shared<platform::engine::RuntimeAnimatorController>();
    // "attack" appears twice on purpose of the lookup: the first entry, 0.8, is the one returned.
    controller->animationClips = {{"idle", 1.5f}, {"attack", 0.8f}, {"attack", 9}};
    animator->SetRuntimeAnimatorController(controller);

    GOE::ChangeAnimatorUpdateMode(hero, 2);
    EXPECT_EQ(animator->updateMode(), platform::engine::AnimatorUpdateMode::UnscaledTime);
    // 7 is outside the known modes and leaves the earlier setting in place.
    GOE::ChangeAnimatorUpdateMode(hero, 7);
    EXPECT_EQ(animator->updateMode(), platform::engine::AnimatorUpdateMode::UnscaledTime);
    EXPECT_FLOAT_EQ(GOE::GetAnimatorTimeWithClipName(hero, "attack"), 0.8f);
    EXPECT_EQ(GOE::GetAnimatorTimeWithClipName(hero, "run"), 0);
    // An object without an Animator gives 0, the same answer as an unknown clip name, so the
    // caller cannot tell the two apart.
    EXPECT_EQ(GOE::GetAnimatorTimeWithClipName(obj, "idle"), 0);

    GOE::ChangeAnimatorUpdateMode(obj, 1);
    EXPECT_TRUE(fx.log.Contains(LogType::Error, "未找到该组件door"));
}

}  // namespace
