/*
 * Runs the screen transition through its fade-in, hold and fade-out in fixed steps of 0.05 s and
 * notes the frame in which its callbacks fire. A test builds the overlay with Make, hooks in the
 * recorders with Track, then advances time with Frames. Since the overlay destroys itself at the
 * end, survival is read through a Ref, which turns false once the object is gone.
 */
#include <nlohmann/json.hpp>

#include "OverlayFixture.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/Image.h"
#include "ui/overlays/Transition.h"

namespace {
using KDV::UI::Transition;
using platform::engine::Ref;

struct TransitionTest : kdvtest::OverlayFixture {
    static constexpr double kFrame = 0.05;
    int frame = 0;
    // Stays -1 until the callback fires, so -1 means "not yet"; frames count from 1.
    int blackFrame = -1;
    int endFrame = -1;

    // The overlay as the scripts' template carries it: a full-screen image, transparent.
    Transition* Make() {
        // The colour is deliberately not black, so a test can tell whether a fade kept it or
        // replaced it.
        const nlohmann::json tree = {
            {"name", "Transition"},
            {"components",
             {{{"type", "RectTransform"},
               {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}},
              {{"type", "Image"}, {"fields", {{"color", {0.1, 0.2, 0.3, 0}}}}},
              {{"type", "Transition"}, {"fields", {{"bgImage", {{"ref", "."}, {"component", "Image"}}}}}}}}};
        auto* obj = platform::engine::Template::FromJson(tree, "Transition")->Instantiate(safeArea);
        return obj ? obj->GetComponent<Transition>() : nullptr;
    }
    void Track(Transition* t) {
        t->blackCallback = [this] { blackFrame = frame; };
        t->endCallback = [this] { endFrame = frame; };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the step, so a callback fired inside the first step records frame 1.
            ++frame;
            Step(1, kFrame);
        }
    }
    static float Alpha(Transition* t) { return t->bgImage->color().a; }
};

TEST_F(TransitionTest, DefaultsFadeInHoldFadeOutAndDestroy) {
    Transition* t = Make();
    ASSERT_NE(t, nullptr);
    Track(t);
    Ref<Transition> alive = t;
    Frames(1);  // first frame: the fade starts
    EXPECT_EQ(blackFrame, -1);
    Frames(6);  // 0.3 s
    ASSERT_GE(blackFrame, 4);
    EXPECT_LE(blackFrame, 6);
    EXPECT_FLOAT_EQ(Alpha(t), 1);
    EXPECT_FLOAT_EQ(t->bgImage->color().r, 0.1f) << "the fade keeps the template's colour";
    Frames(20);  // the hold of 1 s
    // The hold of 1 s is 20 frames of 0.05 s; the upper bound below leaves two frames for phase
    // changes.
    ASSERT_GE(endFrame, blackFrame + 20);
    EXPECT_LE(endFrame, blackFrame + 22);
    EXPECT_TRUE(alive);
    Frames(8);
    EXPECT_TRUE(alive) << "the fade-out starts a frame after the hold and takes 0.5 s";
    Frames(6);
    EXPECT_FALSE(alive);
}

TEST_F(TransitionTest, NoFadeInTurnsBlackInTheFirstFrame) {
    Transition* t = Make();
    Track(t);
    auto black = t->blackCallback;
    auto end = t->endCallback;
    // The hold comes first, then fade-in and fade-out: 0.5 s is 10 frames, so the end is due
    // around frame 11.
    t->SetParams(0.5f, 0, 0.2f, end, black);
    Frames(1);
    EXPECT_EQ(blackFrame, 1);
    EXPECT_EQ(t->bgImage->color(), Transition::Black);
    Frames(12);
    EXPECT_GE(endFrame, 10);
    EXPECT_LE(endFrame, 12);
}

TEST_F(TransitionTest, WithoutCallbacksItStillFadesHoldsAndGoes) {
    Ref<Transition> t = Make();
    // 3 s, well over the default 0.3 + 1 + 0.5 s.
    Frames(60);
    EXPECT_FALSE(t);
}

TEST_F(TransitionTest, AFrozenGameFreezesTheTransition) {
    Transition* t = Make();
    Track(t);
    Ref<Transition> alive = t;
    Frames(7);
    ASSERT_NE(blackFrame, -1);
    platform::engine::Time::SetTimeScale(0);
    // 5 s of frames would outlast the whole transition if it ran on unscaled time.
    Frames(100);
    EXPECT_EQ(endFrame, -1);
    EXPECT_TRUE(alive);
    EXPECT_FLOAT_EQ(Alpha(t), 1);
    platform::engine::Time::SetTimeScale(1);
    Frames(40);
    EXPECT_NE(endFrame, -1);
    EXPECT_FALSE(alive);
}

TEST_F(TransitionTest, AFailingCallbackDoesNotStopTheTransition) {
    Transition* t = Make();
    Ref<Transition> alive = t;
    // The end callback throws after the 0.2 s hold, so the fade-out and the destruction must still
    // follow it.
    t->SetParams(
        0.2f, 0, 0.1f, [] { throw std::runtime_error("script failed"); }, nullptr);
    Frames(20);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(LogHas("script failed"));
}

}  // namespace
