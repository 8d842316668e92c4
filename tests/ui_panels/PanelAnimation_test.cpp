/*
 * Checks how panels open and close: by tweens chosen by kind, by clips named after the panel, or
 * by the pop-up component. Tests put a template into the panel cache, push it through the scripts,
 * step frames of 1/60 s and compare scale, alpha and the log of hook calls. The data pointer from
 * Panel is held across the close, so that disposal can still be read from it. Two tests cover the
 * sorting of canvases and renderers under a parent canvas, and the last one covers the naming
 * helpers, which need no scene.
 */
#include <gtest/gtest.h>

#include "PanelStackFixture.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/RawImage.h"
#include "ui/objects/ObjectHelperComponentTypes.h"
#include "ui/panels/UIAnimation_Popup.h"
#include "ui/panels/UIPanelUtil.h"
#include "ui/panels/UISortingOrder.h"

using KDV::UI::PanelAnimationType;
using KDV::UI::UIPanelUtil;

namespace {
// Passed to Push as uiType; a full-screen panel and a pop-up differ in their default tween and in
// when the full-screen hooks are called.
constexpr int kPopup = 0, kFull = 1;
// Passed to Push as blurType. With kShot even a pop-up gets the full-screen hooks, and it holds a
// blur texture that must be released on closing.
constexpr int kNoBlur = 0, kShot = 1;

struct PanelAnimationTest : kdvtest::PanelStackFixture {
    float Scale(const KDV::UI::UIPanelDataPtr& d) { return d->panel->transform().localScale().x; }
    float Alpha(const KDV::UI::UIPanelDataPtr& d) { return d->canvasGroup->alpha(); }
    // A panel whose template carries a clip animation with these clips (name, seconds).
    std::string AddClipPanel(const std::string& name, const std::vector<std::pair<std::string, float>>& clips) {
        // Done before AddTemplate parses the tree, since the tree gives its component types by
        // name.
        ObjectHelperComponentTypes::Register();
        nlohmann::json tree = PanelTree(name);
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [clip, length] : clips) list.push_back({{"name", clip}, {"length", length}});
        // The clips go on the panel's root, where ClipsOf looks for them.
        tree["components"].push_back({{"type", "Animation"}, {"fields", {{"clips", list}}}});
        const std::string asset = "UI/Panel/Test/" + name + ".prefab";
        AddTemplate(asset, tree);
        return asset;
    }
    // A holder under the safe area with its own canvas sorted at `order`.
    platform::engine::SceneObject* SortedHolder(int order, platform::uikit::Canvas** holderCanvas) {
        auto* holder = platform::engine::SceneObject::Create("Holder");
        platform::uikit::EnsureRectTransform(holder)->SetParent(safeArea, false);
        *holderCanvas = holder->AddComponent<platform::uikit::Canvas>();
        (*holderCanvas)->SetOverrideSorting(true);
        (*holderCanvas)->SetSortingOrder(order);
        return holder;
    }
    static platform::engine::Animation* ClipsOf(const KDV::UI::UIPanelDataPtr& d) {
        return d->panel->GetComponent<platform::engine::Animation>();
    }
};

// One row of the table in EnterAndExitByKind. The enter values are compared exactly; of
// exitTowards only the side of 1 counts, so 1.1 means the panel must grow, 0.9 that it must shrink
// and 1.0 that its scale must stay.
struct AnimationCase {
    const char* label;
    int uiType;
    int kind;
    float enterScale;  // at the start of the entry
    float enterAlpha;
    float exitTowards;  // 0: the exit disposes at once
};
}  // namespace

TEST_F(PanelAnimationTest, EnterAndExitByKind) {
    const AnimationCase cases[] = {
        {"popup default", kPopup, 0, 1.1f, 0, 1.1f},
        {"full-screen default", kFull, 0, 0.9f, 0, 1.1f},
        {"scale and alpha", kPopup, 1, 0.9f, 0, 1.1f},
        {"reverse", kFull, 2, 1.1f, 0, 0.9f},
        {"bounce", kPopup, 3, 0.9f, 0, 0},
        {"alpha", kPopup, 4, 1.0f, 0, 1.0f},
        {"none", kPopup, 6, 1.0f, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Kind and type together make the asset name unique: kind 0 appears twice, as K0_0 and
        // K0_1, and the two rows must not share a cache entry.
        const std::string asset = AddPanel(std::string("K") + std::to_string(c.kind) + "_" + std::to_string(c.uiType));
        Push("P", asset, c.uiType, kNoBlur, c.kind);
        auto panel = Panel(asset);
        ASSERT_TRUE(panel);
        // Read before any frame has passed: the push itself must set the start values, or the
        // panel would flash at full size and alpha for a frame.
        EXPECT_FLOAT_EQ(Scale(panel), c.enterScale);
        EXPECT_FLOAT_EQ(Alpha(panel), c.enterAlpha);
        Settle();
        EXPECT_FLOAT_EQ(Scale(panel), 1);
        EXPECT_FLOAT_EQ(Alpha(panel), 1);
        EXPECT_TRUE(panel->canvasGroup->blocksRaycasts);

        Pop();
        // The exit has no tween to wait for, so the panel must be disposed within the Pop call,
        // without a step.
        if (c.exitTowards == 0) {
            EXPECT_TRUE(panel->disposed());
            continue;
        }
        // Input goes off as soon as the exit starts, so a closing panel can't be clicked.
        EXPECT_FALSE(panel->canvasGroup->blocksRaycasts);
        // 5 frames are about 0.08 s, partway through the exit, so scale and alpha have moved but
        // the panel is still there.
        Step(5);
        EXPECT_FALSE(panel->disposed());
        const float s = Scale(panel);
        if (c.exitTowards > 1) {
            EXPECT_GT(s, 1.0f);
        } else if (c.exitTowards < 1) {
            EXPECT_LT(s, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(s, 1.0f);
        }
        EXPECT_LT(Alpha(panel), 1.0f);
        Settle();
        EXPECT_TRUE(panel->disposed());
        // The data outlives the panel object, whose reference must read as empty after disposal.
        EXPECT_FALSE(panel->panel);
    }
}

TEST_F(PanelAnimationTest, BounceScaleOutlastsTheFadeThatEndsTheEntry) {
    const std::string asset = AddPanel("Bouncy");
    Push("B", asset, kFull, kNoBlur, 3);
    Step(12);  // 0.2 s: the fade is over, the 0.3 s bounce is not
    // The end of the fade alone calls the hook; waiting for the scale would delay it by another
    // 0.1 s.
    EXPECT_NE(Hooks().find("B:OnFullScreenOpened"), std::string::npos);
    EXPECT_FLOAT_EQ(Alpha(Panel(asset)), 1);
    Settle();
    EXPECT_FLOAT_EQ(Scale(Panel(asset)), 1);
}

TEST_F(PanelAnimationTest, TweensRunOnUnscaledTime) {
    platform::engine::Time::SetTimeScale(0);
    const std::string asset = AddPanel("Paused");
    Push("P", asset, kPopup, kNoBlur, 1);
    // 0.5 s of frames with game time at zero; a tween on scaled time would leave alpha at 0.
    Settle();
    EXPECT_FLOAT_EQ(Alpha(Panel(asset)), 1);
    platform::engine::Time::SetTimeScale(1);
}

TEST_F(PanelAnimationTest, AnExitDuringTheEntryNeverOpensAfterClosing) {
    const std::string asset = AddPanel("Quick");
    Push("Q", asset, kFull, kNoBlur, 1);
    // About 0.03 s, so the pop meets the entry tween while it is still running.
    Step(2);
    Pop();
    Settle();
    // The full list is compared: the opened hook must be missing, while the closed hook still
    // comes, once and before Dispose.
    EXPECT_EQ(Hooks(), "Q:OnBaseEnter,Q:OnBaseExit,Q:OnFullScreenClosed,Q:Dispose");

    // The screenshot pop-up's delayed "OnFullScreenOpened" is dropped as well.
    ClearHooks();
    const std::string shot = AddPanel("Shot");
    Push("S", shot, kPopup, kShot, 6);  // entry ends at once, the hook waits one tick
    Pop();
    Settle();
    EXPECT_EQ(Hooks(), "S:OnBaseEnter,S:OnBaseExit,S:OnFullScreenClosed,S:Dispose");
    // The screenshot must be given back even though the panel closed before its opened hook was
    // due.
    EXPECT_EQ(blurEffect->liveBlurTextures(), 0);
}

TEST_F(PanelAnimationTest, ScreenshotPopupOpensOneTickLateAndClosesBeforeItsExit) {
    const std::string asset = AddPanel("Shot");
    Push("S", asset, kPopup, kShot, 6);
    // Kind 6 has no animation, yet the opened hook is not called within the push.
    EXPECT_EQ(Hooks(), "S:OnBaseEnter");
    Step();
    Step();
    EXPECT_EQ(Hooks(), "S:OnBaseEnter,S:OnFullScreenOpened");
    ClearHooks();
    // Exits the top panel through its data instead of popping it. No frame is stepped before the
    // check, so the three hooks must come within this call.
    Lua("KDV.UI.UIManager.Instance():GetTopPanelData():SetExit(false)");
    EXPECT_EQ(Hooks(), "S:OnBaseExit,S:OnFullScreenClosed,S:Dispose");
}

TEST_F(PanelAnimationTest, PopupComponentAnimatesBackdropAndBody) {
    const std::string asset = AddPanel("Pop");
    Push("P", asset, kPopup, 2, 5);  // translucent backdrop, the pop-up component
    auto panel = Panel(asset);
    // The template has no such component; the push adds it for kind 5.
    auto* anim = panel->panel->GetComponent<KDV::UI::UIAnimation_Popup>();
    ASSERT_TRUE(anim);
    auto& children = panel->panel->transform().children();
    // PanelTree has only the Body child, so the push has put the backdrop in front of it as child
    // 0, which is drawn behind the body.
    ASSERT_EQ(children.size(), 2u);
    auto* backdrop = children[0]->sceneObject()->GetComponent<platform::uikit::RawImage>();
    auto* body = children[1]->sceneObject();
    // The component animates the body and the backdrop, not the panel's root: the body starts at
    // scale 0.8 and alpha 0.
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(body->GetComponent<platform::uikit::CanvasGroup>()->alpha(), 0);
    EXPECT_FLOAT_EQ(backdrop->color().a, 0);
    Settle();
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(backdrop->color().a, 1);
    EXPECT_TRUE(manager->IsTopPanelReceiveRaycast());

    Pop();
    // 0.05 s into the exit; the body must already be shrinking while the panel is still alive.
    Step(3);
    EXPECT_FALSE(panel->disposed());
    EXPECT_LT(body->transform().localScale().x, 1.0f);
    Settle();
    EXPECT_TRUE(panel->disposed());
    // A pop-up with a translucent backdrop does not cover the screen as a shot does, so neither
    // full-screen hook appears.
    EXPECT_EQ(Hooks(), "P:OnBaseEnter,P:OnBaseExit,P:Dispose");
}

TEST_F(PanelAnimationTest, EnterAndExitClipsNamedAfterThePanelPlayAndTimeItsEnds) {
    const std::string asset = AddClipPanel("Clippy", {{"Clippy_Enter", 0.5f}, {"Clippy_Exit", 0.4f}});
    Push("C", asset, kFull, kNoBlur, 1);  // a clip wins over the kind's tweens
    auto panel = Panel(asset);
    ASSERT_TRUE(panel);
    auto* clips = ClipsOf(panel);
    EXPECT_TRUE(clips->IsPlaying("Clippy_Enter"));
    // Kind 1 would start at 0.9, so a scale of 1 shows that the clip replaced the tween.
    EXPECT_FLOAT_EQ(Scale(panel), 1) << "no tween";
    ASSERT_TRUE(panel->animationTimer);
    Step(24);  // 0.4 s of the 0.5 s clip
    EXPECT_EQ(Hooks(), "C:OnBaseEnter");
    // 33 frames in all, 0.55 s, just past the clip's 0.5 s, which is when the entry must end.
    Step(9);
    EXPECT_EQ(Hooks(), "C:OnBaseEnter,C:OnFullScreenOpened");
    EXPECT_TRUE(panel->canvasGroup->blocksRaycasts);
    // An entry that has ended must not keep its timer, or it could call back again later.
    EXPECT_FALSE(panel->animationTimer);

    ClearHooks();
    Pop();
    EXPECT_TRUE(clips->IsPlaying("Clippy_Exit"));
    EXPECT_FLOAT_EQ(clips->GetState("Clippy_Exit")->speed, 1);
    Step(18);  // 0.3 s of 0.4 s
    EXPECT_FALSE(panel->disposed());
    // 27 frames are 0.45 s, past the exit clip's 0.4 s.
    Step(9);
    EXPECT_TRUE(panel->disposed());
    EXPECT_EQ(Hooks(), "C:OnBaseExit,C:OnFullScreenClosed,C:Dispose");
}

TEST_F(PanelAnimationTest, OneClipNamedAfterThePanelPlaysForwardsToOpenAndBackwardsToClose) {
    // Solo_Enter is given 9 s on purpose: if it were chosen, the entry would still be running
    // after Settle.
    const std::string asset = AddClipPanel("Solo", {{"Solo", 0.3f}, {"Solo_Enter", 9.0f}});
    Push("S", asset, kPopup, kNoBlur, 0);
    auto panel = Panel(asset);
    auto* clips = ClipsOf(panel);
    ASSERT_TRUE(clips->IsPlaying("Solo")) << "the exact name comes first";
    EXPECT_FLOAT_EQ(clips->GetState("Solo")->speed, 1);
    Settle();  // 0.5 s
    EXPECT_TRUE(manager->IsTopPanelReceiveRaycast());
    Pop();
    auto* state = clips->GetState("Solo");
    EXPECT_TRUE(clips->IsPlaying("Solo"));
    EXPECT_FLOAT_EQ(state->speed, -1);
    // Playing backwards has to start at the clip's end, 0.3 s; from time 0 there would be nothing
    // left to play. The tolerance is a little more than one frame of 1/60 s.
    EXPECT_NEAR(state->time, 0.3f, 0.02f) << "from its end";
    Step(6);
    EXPECT_LT(state->time, 0.3f);
    EXPECT_FALSE(panel->disposed());
    Settle();
    EXPECT_TRUE(panel->disposed());
}

TEST_F(PanelAnimationTest, WithoutAMatchingClipThePanelTweensAndADisposedPanelNeverCallsBack) {
    // The clip's name does not begin with the panel's name, so having an Animation component is
    // not enough to skip the tween.
    const std::string other = AddClipPanel("Plain", {{"Something_Enter", 0.3f}});
    Push("P", other, kFull, kNoBlur, 0);
    EXPECT_FLOAT_EQ(Scale(Panel(other)), 0.9f) << "the full-screen default tween";
    EXPECT_FALSE(Panel(other)->animationTimer);

    const std::string asset = AddClipPanel("Slow", {{"Slow_Enter", 0.5f}});
    Push("L", asset, kFull, kNoBlur, 0);
    auto panel = Panel(asset);
    ASSERT_TRUE(panel->animationTimer);
    ClearHooks();
    // Disposes the panel while its clip timer is pending; the timer must go with it.
    manager->PopPanelsOnly();
    EXPECT_FALSE(panel->animationTimer);
    Settle();
    // Searched without a type name, so it covers the panel below as well, whose own entry had not
    // finished either.
    EXPECT_EQ(Hooks().find("OnFullScreenOpened"), std::string::npos) << Hooks();
}

TEST_F(PanelAnimationTest, SortingOrderPutsTheRenderersUnderThePartAboveTheParentCanvas) {
    platform::uikit::Canvas* parentCanvas = nullptr;
    auto* holder = SortedHolder(40, &parentCanvas);
    auto* part = platform::engine::SceneObject::Create("Effect");
    // The part sits under the holder, so the holder's canvas at 40 is the nearest one and the
    // renderers must come out at 41.
    part->transform().SetParent(&holder->transform(), false);
    auto* sparks = platform::engine::SceneObject::Create("Sparks");
    sparks->transform().SetParent(&part->transform(), false);
    auto* particles = sparks->AddComponent<platform::engine::ParticleSystemRenderer>();
    auto* idle = platform::engine::SceneObject::Create("Idle");
    idle->transform().SetParent(&part->transform(), false);
    auto* mesh = idle->AddComponent<platform::engine::MeshRenderer>();
    idle->SetActive(false);  // inactive renderers are sorted too
    auto* sorting = part->AddComponent<KDV::UI::UISortingOrder>();
    // Set before the first step, after which the renderers are expected to be collected and
    // sorted.
    sorting->haveRenderer = true;
    Step();
    EXPECT_EQ(sorting->renderers.size(), 2u);
    EXPECT_EQ(particles->sortingOrder, 41);
    EXPECT_EQ(mesh->sortingOrder, 41);
    EXPECT_EQ(part->GetComponent<platform::uikit::Canvas>(), nullptr) << "no interface: no canvas of its own";

    // Content added later is sorted at the next refresh.
    auto* late = platform::engine::SceneObject::Create("Late");
    late->transform().SetParent(&part->transform(), false);
    auto* lateRenderer = late->AddComponent<platform::engine::MeshRenderer>();
    // The parent's order changes together with the new content, so one refresh must both collect
    // the renderers again and read the order again: 70 + 1 = 71.
    parentCanvas->SetSortingOrder(70);
    sorting->RefreshRender();
    EXPECT_EQ(lateRenderer->sortingOrder, 71);
    EXPECT_EQ(particles->sortingOrder, 71);
}

TEST_F(PanelAnimationTest, SortingOrderSitsAboveTheParentCanvas) {
    platform::uikit::Canvas* parentCanvas = nullptr;
    auto* holder = SortedHolder(40, &parentCanvas);
    auto* part = platform::engine::SceneObject::Create("Effect");
    platform::uikit::EnsureRectTransform(part)->SetParent(&holder->transform(), false);
    auto* sorting = part->AddComponent<KDV::UI::UISortingOrder>();
    // With haveUI the part gets a canvas of its own; with haveRenderer alone it must not.
    sorting->haveUI = true;
    Step();
    auto* own = part->GetComponent<platform::uikit::Canvas>();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->sortingOrder(), 41);
    EXPECT_TRUE(own->overrideSorting());
    EXPECT_EQ(own->additionalShaderChannels(), 25);
    parentCanvas->SetSortingOrder(60);
    sorting->RefreshRender();
    // The order is worked out from the parent each time: 60 + 1 = 61. Adding to its own last value
    // would give 62 here.
    sorting->RefreshRender();  // the step is not added twice
    EXPECT_EQ(own->sortingOrder(), 61);
}

TEST(PanelUtilTest, NamesFromPathsAndLists) {
    struct Case {
        const char* in;
        const char* className;
        const char* listName;
    };
    // The class name is the last path segment up to its first dot, so "a/b/Name.x.y" gives "Name".
    // The list name needs a leading "UI_" in either case and is empty without it; later
    // underscores join capitalised words, so "ui_hero_list" gives "HeroList". Only the class name
    // drops folders and extension.
    const Case cases[] = {
        {"UI_Item/GuideMask.prefab", "GuideMask", "Item/GuideMask.prefab"},
        {"PromptBox/PromptBoxPanel", "PromptBoxPanel", ""},
        {"a/b/Name.x.y", "Name", ""},
        {"UI_Item", "UI_Item", "Item"},
        {"ui_hero_list", "ui_hero_list", "HeroList"},
        {"Plain", "Plain", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(UIPanelUtil::GetLuaClassName(c.in), c.className);
        EXPECT_EQ(UIPanelUtil::FormatListClassName(c.in), c.listName);
    }
    EXPECT_EQ(UIPanelUtil::FormatUINameForLua("Mail"), "UIMail");
    // The list name follows the panel's class after an underscore: "ui_mail_item" becomes
    // "MailItem".
    EXPECT_EQ(UIPanelUtil::GetLuaSubClassName("MailPanel", "ui_mail_item"), "MailPanel_MailItem");
    // The same suffix on a path goes in front of the extension, so the result is still a loadable
    // script path.
    EXPECT_EQ(UIPanelUtil::ConcatLuaSubClassPath("Game/UI/MailPanel.lua", "ui_mail_item"),
              "Game/UI/MailPanel_MailItem.lua");
}
