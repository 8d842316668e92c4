/*
 * Checks when the warning view appears, which of its two animations it shows and when it closes.
 * Tests open and close it through warning(), then advance time and look at the view, the pending
 * closeTimer and the number of views in the scene. With patchReady set to false the view arrives
 * some frames after the open, which exposes calls made while it is still loading. A close time of
 * 0 means that no timer closes the view.
 */
#include "OverlayFixture.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/tween/TweenAnimation.h"
#include "ui/overlays/WarningTipPanel.h"

namespace {
using KDV::UI::WarningTipType;
using platform::engine::Ref;

struct WarningTipTest : kdvtest::OverlayFixture {
    // Null while no view is there, both before a load has come back and after a close.
    WarningTipPanel* View() { return warning().warningTipPanel.Get(); }
    static bool Shown(const Ref<platform::tween::TweenAnimation>& anim) { return anim->sceneObject()->activeSelf(); }
};

TEST_F(WarningTipTest, RedWithoutCloseTimeStaysUntilClosed) {
    warning().OpenWarningPanel(WarningTipType::Red, 0);
    ASSERT_NE(View(), nullptr) << "the interface items are present, so the view comes at once";
    EXPECT_TRUE(Shown(View()->m_red));
    EXPECT_FALSE(Shown(View()->m_blue));
    EXPECT_TRUE(View()->m_red->isPlaying());
    Ref<WarningTipPanel> view = View();
    // Long enough to show that a close time of 0 is not taken as "close at once" or as a short
    // delay.
    StepSeconds(10);
    EXPECT_TRUE(view);

    warning().CloseWarningPanel();
    Step();
    EXPECT_FALSE(view);
    EXPECT_EQ(CountInScene<WarningTipPanel>(), 0);
}

TEST_F(WarningTipTest, BlueClosesItselfOnUnscaledTime) {
    // Game time stands still from here, so only a timer on unscaled time can close the view.
    platform::engine::Time::SetTimeScale(0);
    warning().OpenWarningPanel(WarningTipType::Blue, 2);
    Ref<WarningTipPanel> view = View();
    ASSERT_TRUE(view);
    EXPECT_TRUE(Shown(view->m_blue));
    EXPECT_FALSE(Shown(view->m_red));
    StepSeconds(1.9);
    EXPECT_TRUE(view);
    // 2.1 s in all, just past the close time of 2 s; at 1.9 s the view still had to be there.
    StepSeconds(0.2);
    EXPECT_FALSE(view);
    EXPECT_EQ(warning().closeTimer, nullptr);

    warning().OpenWarningPanel(WarningTipType::Red, 0);
    EXPECT_NE(View(), nullptr) << "the next open loads a new view";
}

TEST_F(WarningTipTest, OpeningAgainWithoutCloseTimeCancelsThePendingClose) {
    warning().OpenWarningPanel(WarningTipType::Blue, 2);
    Ref<WarningTipPanel> view = View();
    StepSeconds(1);
    warning().OpenWarningPanel(WarningTipType::Red, 0);
    EXPECT_EQ(View(), view.Get()) << "the view is kept";
    EXPECT_EQ(warning().closeTimer, nullptr);
    // 4 s since the first open, so its 2 s timer would have closed the view had it survived the
    // second open.
    StepSeconds(3);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->warningType, WarningTipType::Red);
    EXPECT_TRUE(Shown(view->m_red));
    EXPECT_FALSE(Shown(view->m_blue));
}

TEST_F(WarningTipTest, ReopeningRestartsTheCloseTimer) {
    warning().OpenWarningPanel(WarningTipType::Blue, 1);
    StepSeconds(0.8);
    warning().OpenWarningPanel(WarningTipType::Blue, 1);
    // 1.6 s after the first open but only 0.8 s after the second: the view lives only if the timer
    // of 1 s was restarted. The next 0.3 s makes 1.1 s and closes it.
    StepSeconds(0.8);
    EXPECT_NE(View(), nullptr);
    StepSeconds(0.3);
    EXPECT_EQ(View(), nullptr);
}

TEST_F(WarningTipTest, ACloseBeforeTheViewArrivesIsKept) {
    patchReady = false;
    warning().OpenWarningPanel(WarningTipType::Red, 0);  // would stay until closed
    warning().CloseWarningPanel();
    EXPECT_EQ(View(), nullptr);
    Step(30);  // the view's load has long come back
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(CountInScene<WarningTipPanel>(), 0);
    EXPECT_EQ(warning().closeTimer, nullptr);

    // An open after the close, while loading, still shows.
    warning().OpenWarningPanel(WarningTipType::Blue, 0);
    warning().CloseWarningPanel();
    warning().OpenWarningPanel(WarningTipType::Red, 0);
    ASSERT_TRUE(StepUntil([&] { return View() != nullptr; }));
    // Gives the loads of the earlier opens time to come back too, so that a second view would be
    // counted.
    Step(30);
    EXPECT_EQ(CountInScene<WarningTipPanel>(), 1);
    EXPECT_TRUE(Shown(View()->m_red));
}

TEST_F(WarningTipTest, TwoOpensWhileLoadingKeepOneViewWithTheLaterType) {
    patchReady = false;
    warning().OpenWarningPanel(WarningTipType::Red, 0);
    warning().OpenWarningPanel(WarningTipType::Blue, 0);
    ASSERT_TRUE(StepUntil([&] { return View() != nullptr; }));
    // Waits on after the first view shows, in case the other open brings one of its own.
    Step(30);
    EXPECT_EQ(CountInScene<WarningTipPanel>(), 1);
    EXPECT_EQ(View()->warningType, WarningTipType::Blue);
    EXPECT_TRUE(Shown(View()->m_blue));
    EXPECT_FALSE(Shown(View()->m_red));
}

TEST_F(WarningTipTest, TypesPickTheAnimations) {
    struct Case {
        WarningTipType type;
        bool active;
        bool blue;
        bool red;
    };
    // The rows run in order on one view, so a row starts from what the row before left shown. The
    // last row, a value outside the named types, follows one with both animations shown and so
    // proves that they get hidden. Alternant keeps both shown even when inactive.
    const Case cases[] = {
        {WarningTipType::None, true, false, false},     {WarningTipType::Blue, true, true, false},
        {WarningTipType::Blue, false, false, false},    {WarningTipType::Red, true, false, true},
        {WarningTipType::Red, false, false, false},     {WarningTipType::Alternant, true, true, true},
        {WarningTipType::Alternant, false, true, true}, {static_cast<WarningTipType>(7), true, false, false},
    };
    warning().OpenWarningPanel(WarningTipType::None, 0);
    WarningTipPanel* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shown(view->m_blue));
    EXPECT_FALSE(Shown(view->m_red));
    for (const auto& c : cases) {
        // The type is set first, because SetActive takes only the flag and picks the animations by
        // the type in the view.
        view->warningType = c.type;
        view->SetActive(c.active);
        EXPECT_EQ(Shown(view->m_blue), c.blue) << static_cast<int>(c.type) << " " << c.active;
        EXPECT_EQ(Shown(view->m_red), c.red) << static_cast<int>(c.type) << " " << c.active;
    }
}

}  // namespace
