#include "OverlayFixture.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Text.h"
#include "ui/overlays/TipItem.h"

namespace {
using KDV::UI::TipItem;
using platform::engine::Ref;
using platform::engine::SceneObject;

struct TipTest : kdvtest::OverlayFixture {
    // One tick of the tip timer per call: the frame is as long as the interval.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) Step(1, 0.3);
    }
    // Lets the moves finish without ticking.
    void Settle() {
        tip().SetTipPause(true);
        Step(40);
        tip().SetTipPause(false);
    }
    std::vector<TipItem*> Shown() {
        std::vector<TipItem*> out;
        for (auto& item : tip().showTips) out.push_back(item.Get());
        return out;
    }
    static std::string Label(TipItem* item, const char* path) {
        auto* t = item->transform().Find(path);
        return t ? t->sceneObject()->GetComponent<platform::uikit::Text>()->text() : "<none>";
    }
};

TEST_F(TipTest, FiveTipsShowOnePerTickAndReuseRetiredViews) {
    for (int i = 1; i <= 5; ++i) tip().ShowTip("tip " + std::to_string(i));
    EXPECT_TRUE(tip().showTips.empty()) << "queuing shows nothing at once";

    Tick();
    ASSERT_EQ(Shown().size(), 1u);
    TipItem* first = Shown()[0];
    Tick(2);
    ASSERT_EQ(Shown().size(), 3u);
    TipItem* second = Shown()[1];
    TipItem* third = Shown()[2];
    Settle();
    EXPECT_FLOAT_EQ(first->PanelY(), 790);
    EXPECT_FLOAT_EQ(second->PanelY(), 680);
    EXPECT_FLOAT_EQ(third->PanelY(), 570);

    Tick();  // three shown: the oldest leaves and its view carries the fourth tip
    EXPECT_EQ(Shown(), (std::vector<TipItem*>{second, third, first}));
    EXPECT_EQ(Label(first, "tip_canvas/panel/content/text"), "tip 4");
    Tick();
    EXPECT_EQ(Shown(), (std::vector<TipItem*>{third, first, second}));
    EXPECT_EQ(Label(second, "tip_canvas/panel/content/text"), "tip 5");
    EXPECT_EQ(CountInScene<TipItem>(), 3) << "a steady flow makes no views after the first three";

    Tick();  // queue empty: the retired view is destroyed and the stack shrinks to two
    EXPECT_EQ(Shown(), (std::vector<TipItem*>{first, second}));
    EXPECT_TRUE(tip().idleTips.empty());
    EXPECT_EQ(CountInScene<TipItem>(), 2);
}

TEST_F(TipTest, ASingleTipStaysSixTicksAndItsViewIsThenDestroyed) {
    tip().ShowTip("alone");
    Tick();
    ASSERT_EQ(Shown().size(), 1u);
    Ref<TipItem> view = Shown()[0];
    Tick(5);
    ASSERT_EQ(Shown().size(), 1u) << "1.5 s on screen is not more than the life of a tip";
    EXPECT_FLOAT_EQ(view->showTime, 1.5f);
    Tick();
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(view) << "no tip waits, so the retired view goes in the same tick";
}

TEST_F(TipTest, PauseHoldsTheQueueAndTheAgeOfShownTips) {
    tip().ShowTip("one");
    tip().ShowTip("two");
    Tick();
    ASSERT_EQ(Shown().size(), 1u);
    tip().SetTipPause(true);
    Tick(10);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_FLOAT_EQ(Shown()[0]->showTime, 0);
    EXPECT_EQ(tip().tipDataQueue.size(), 1u);

    tip().SetTipPause(false);
    Tick();
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_FLOAT_EQ(Shown()[0]->showTime, 0.3f);
}

TEST_F(TipTest, MovesRunOnUnscaledTime) {
    platform::engine::Time::SetTimeScale(0);
    tip().ShowTip("frozen game");
    Tick();
    Settle();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_FLOAT_EQ(Shown()[0]->PanelY(), 570);
}

TEST_F(TipTest, ResourceTipShowsFourTextsOnTheResourcePanel) {
    tip().ShowTip_Resource("<color=#ff0>100</color>", "200", "300", "400");
    Tick();
    ASSERT_EQ(Shown().size(), 1u);
    TipItem* view = Shown()[0];
    EXPECT_FALSE(view->contentPanel->sceneObject()->activeSelf());
    EXPECT_TRUE(view->resourcePanel->sceneObject()->activeSelf());
    EXPECT_EQ(Label(view, "tip_canvas/panel/resource/text1"), "<color=#ff0>100</color>");
    EXPECT_EQ(Label(view, "tip_canvas/panel/resource/text4"), "400");
}

TEST_F(TipTest, ClearTipsDropsViewsButAViewStillLoadingShowsItsTip) {
    patchReady = false;
    tip().ShowTip("loading one");
    tip().ShowTip("never shown");
    Tick();  // the first tip is taken and its view asked for
    EXPECT_TRUE(Shown().empty());
    tip().ClearTips();
    EXPECT_TRUE(tip().tipDataQueue.empty());
    ASSERT_TRUE(StepUntil([&] { return !tip().showTips.empty(); }));
    EXPECT_EQ(Label(Shown()[0], "tip_canvas/panel/content/text"), "loading one");

    tip().ClearTips();
    Step();
    EXPECT_TRUE(tip().showTips.empty());
    EXPECT_EQ(CountInScene<TipItem>(), 0);
}

TEST_F(TipTest, ClearTipsRemovesShownViewsNewestFirst) {
    for (int i = 0; i < 3; ++i) tip().ShowTip("x");
    Tick(3);
    ASSERT_EQ(Shown().size(), 3u);
    tip().ClearTips();
    EXPECT_TRUE(tip().showTips.empty());
    Step();
    EXPECT_EQ(CountInScene<TipItem>(), 0);
    Tick(2);
    EXPECT_TRUE(tip().showTips.empty());
}

TEST_F(TipTest, AViewDestroyedFromOutsideLeavesTheStack) {
    tip().ShowTip("a");
    tip().ShowTip("b");
    Tick();
    ASSERT_EQ(Shown().size(), 1u);
    SceneObject::Destroy(Shown()[0]->sceneObject());
    Step();
    Tick();
    ASSERT_EQ(tip().showTips.size(), 1u);
    EXPECT_EQ(Label(Shown()[0], "tip_canvas/panel/content/text"), "b");
}

struct TipEffectTest : TipTest {
    TipItem* NewView() {
        SceneObject* obj = KDV::UI::UIManager::Instance()->GetItemSync(KDV::UI::Tip::kTipItemAsset);
        return obj ? obj->GetComponent<TipItem>() : nullptr;
    }
    static std::shared_ptr<KDV::UI::TipData_Content> Content(const std::string& effect, float x = 0, float y = 0) {
        auto d = std::make_shared<KDV::UI::TipData_Content>();
        d->content = "with " + effect;
        d->effectName = effect;
        d->offsetX = x;
        d->offsetY = y;
        return d;
    }
    bool LoadsDone() {
        Step(10);
        return true;
    }
};

TEST_F(TipEffectTest, TheFirstEffectMadeForAViewIsKept) {
    TipItem* view = NewView();
    ASSERT_NE(view, nullptr);
    view->SetContent(Content("Prefab/TipStar.prefab", 10, 20));
    EXPECT_FALSE(view->effect) << "the effect template loads over frames";
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(view->effect); }));
    SceneObject* star = view->effect.Get();
    EXPECT_EQ(star->name(), "TipStar");
    EXPECT_EQ(star->transform().parent(), view->contentPanel.Get());
    EXPECT_EQ(star->transform().localPosition(), (platform::engine::Vector3{10, 20, 0}));
    EXPECT_TRUE(star->activeSelf());

    view->SetContent(Content(""));
    EXPECT_FALSE(star->activeSelf());
    view->SetContent(Content("Prefab/TipGlow.prefab", 99, 99));
    LoadsDone();
    EXPECT_EQ(view->effect.Get(), star);
    EXPECT_TRUE(star->activeSelf());
    EXPECT_EQ(star->transform().localPosition(), (platform::engine::Vector3{10, 20, 0}));
}

TEST_F(TipEffectTest, ALateTemplateIsDroppedWhenTheViewMovedOn) {
    TipItem* view = NewView();
    ASSERT_NE(view, nullptr);
    view->SetContent(Content("Prefab/TipStar.prefab"));
    view->SetContent(Content(""));
    LoadsDone();
    EXPECT_FALSE(view->effect);
}

TEST_F(TipEffectTest, OnlyTheTemplateOfTheTipNowOnTheViewIsMade) {
    TipItem* other = NewView();
    other->SetContent(Content("Prefab/TipStar.prefab"));
    other->SetContent(Content("Prefab/TipGlow.prefab"));
    LoadsDone();
    ASSERT_TRUE(other->effect);
    EXPECT_EQ(other->effect->name(), "TipGlow");
}

TEST_F(TipEffectTest, ATemplateArrivingAfterTheViewIsGoneIsDropped) {
    TipItem* view = NewView();
    view->SetContent(Content("Prefab/TipStar.prefab"));
    SceneObject::DestroyImmediate(view->sceneObject());
    LoadsDone();
    for (const auto& obj : fx.engine->objects()) EXPECT_NE(obj->name(), "TipStar");
}

}  // namespace
