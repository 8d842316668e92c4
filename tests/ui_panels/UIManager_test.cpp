/*
 * Checks how the panel stack behaves from push to pop: which script hooks run and in what order,
 * which panel receives input, what is hidden or shown again, and what remains after a cancelled
 * load or a failed push. Tests drive one manager with Push and Pop, let frames pass with Step or
 * Settle, and then read the C++ records, the hook log and Lua expressions from the same script
 * environment. A load finishes inside the push unless patchReady is false; then frames have to
 * pass first. The hook log accumulates, so tests clear it before the step they judge.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "PanelStackFixture.h"
#include "lua/ObjectContainer.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/RawImage.h"

using KDV::UI::UIManager;
using kdvtest::kFullAsset;
using kdvtest::kPopupAsset;

namespace {
// These go in as Push's third argument. A full-screen panel hides the panels below it down to and
// including the next full-screen one, while a pop-up leaves them in place.
constexpr int kPopup = 0, kFull = 1;
// Push's fourth argument picks the backdrop. The translucent and transparent kinds add a coloured,
// clickable child, kShot adds a captured picture, and kNoBlur adds no child.
constexpr int kNoBlur = 0, kShot = 1, kTranslucent = 2, kTransparent = 3;
constexpr int kAnimNone = 6;

// gtest builds a new fixture object for every TEST_F, so no test may count on panels another one
// pushed.
struct PanelStackTest : kdvtest::PanelStackFixture {};
}  // namespace

TEST_F(PanelStackTest, PushPlacesThePanelAndCallsTheHooksInOrder) {
    Push("Mail", kPopupAsset, kPopup);
    auto mail = Panel(kPopupAsset);
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->panel->name(), "SamplePopupPanel");
    EXPECT_EQ(mail->luaUIName, "SamplePanel");
    EXPECT_EQ(mail->panel->transform().parent(), safeArea);
    EXPECT_EQ(mail->canvas->sortingOrder(), 10);
    EXPECT_TRUE(mail->canvas->overrideSorting());
    // What the manager and the container wrote into the script object.
    mail->luaTable.Push(env().state());
    // lua_setglobal pops the table that luaTable.Push left on the Lua stack and gives it a name,
    // so that the Eval expressions below can reach its fields and the stack stays balanced.
    lua_setglobal(env().state(), "mailObject");
    EXPECT_EQ(Eval<std::string>("mailObject.typeName"), "Mail");
    EXPECT_EQ(Eval<std::string>("mailObject.paramTable.from"), "test");
    EXPECT_EQ(Eval<std::string>("mailObject.greeting"), "Welcome, commander");
    EXPECT_TRUE(Eval<bool>("mailObject.title ~= nil"));
    EXPECT_TRUE(Eval<bool>("mailObject.managerObject ~= nil"));
    EXPECT_EQ(Hooks(), "Mail:OnBaseEnter");
    EXPECT_TRUE(manager->IsTopPanelReceiveRaycast());

    ClearHooks();
    // The panel that loses the top is paused before the new one hears anything. Without an entry
    // animation OnFullScreenOpened arrives inside the push, even ahead of OnBaseEnter.
    Push("Map", kFullAsset, kFull);
    EXPECT_EQ(Hooks(), "Mail:OnBasePause,Map:OnFullScreenOpened,Map:OnBaseEnter");
    EXPECT_EQ(manager->GetTopPanelAssetName(), kFullAsset);
    EXPECT_EQ(manager->GetPrevPanelAssetName(), kPopupAsset);

    // A tweened full-screen entry: "OnFullScreenOpened" comes at the end of the animation.
    ClearHooks();
    // The trailing 0 picks an animated entry. OnBaseEnter still comes at once, so a script must
    // not take it as a sign that the panel already covers the screen.
    Push("Map2", kFullAsset, kFull, kNoBlur, 0);
    EXPECT_EQ(Hooks(), "Map:OnBasePause,Map2:OnBaseEnter");
    Settle();
    EXPECT_EQ(Hooks(), "Map:OnBasePause,Map2:OnBaseEnter,Map2:OnFullScreenOpened");
    EXPECT_TRUE(manager->IsTopPanelReceiveRaycast());
}

TEST_F(PanelStackTest, EmptyStackAnswersAndQueries) {
    EXPECT_EQ(manager->GetTopPanelData(), nullptr);
    EXPECT_EQ(manager->GetTopPanelAssetName(), "");
    EXPECT_FALSE(manager->IsTopPanelReceiveRaycast());
    EXPECT_EQ(manager->HasScreenShoot(), nullptr);
    // Both pops run on an empty stack and have to return quietly; there is nothing to assert
    // beyond getting past them.
    manager->PopPanel();
    manager->PopPanelsOnly();
    const std::string a = AddPanel("A");
    Push("A", a, kPopup);
    EXPECT_EQ(manager->GetPrevPanelAssetName(), "");
    const std::string b = AddPanel("B");
    Push("B", b, kPopup);
    // Positions count from 1 at the top, so with A and B open 1 is B and 2 is A. Both 0 and 3 lie
    // outside the stack and give null instead of the nearest panel.
    EXPECT_EQ(manager->GetPanelDataFromTop(1), Panel(b));
    EXPECT_EQ(manager->GetPanelDataFromTop(2), Panel(a));
    EXPECT_EQ(manager->GetPanelDataFromTop(0), nullptr);
    EXPECT_EQ(manager->GetPanelDataFromTop(3), nullptr);
    EXPECT_TRUE(manager->IsOpen(a));
    EXPECT_FALSE(manager->IsOpen("UI/Panel/Test/C.prefab"));
    EXPECT_TRUE(manager->IsTopPanelByPanelHash(static_cast<int>(Panel(b)->panel->GetInstanceID())));
    // The list runs from the bottom of the stack to the top, the reverse of GetPanelDataFromTop.
    EXPECT_EQ(manager->GetPanelsAssetName(), (std::vector<std::string>{a, b}));
    EXPECT_EQ(Eval<std::string>("KDV.UI.UIManager.Instance():GetTopPanelData().luaUIName"), "SamplePanel");
}

TEST_F(PanelStackTest, AsyncRoadDropsADuplicatePushAndHoldsTheBlockerUntilLoaded) {
    // With patchReady false the push takes the asynchronous road: it returns with the panel marked
    // as loading and no record on the stack yet.
    patchReady = false;
    Push("Mail", kPopupAsset, kPopup);
    Push("Mail", kPopupAsset, kPopup);
    // The second push is recognised as a duplicate while the first is still loading. It leaves one
    // log line and is dropped, which is why the stack later holds one panel and OnBaseEnter ran
    // once.
    EXPECT_EQ(LogCount(std::string("The Panel is Loading:") + kPopupAsset), 1);
    EXPECT_TRUE(ManagerBlockOn());
    EXPECT_TRUE(manager->IsPanelLoading("Mail"));
    EXPECT_EQ(manager->GetTopPanelData(), nullptr);
    Step(10);
    EXPECT_FALSE(ManagerBlockOn());
    EXPECT_EQ(manager->panelDatas.size(), 1u);
    EXPECT_EQ(Hooks(), "Mail:OnBaseEnter");
}

// A pop during a load applies to the panel that is on its way, not to the one on the stack. Base
// lost its input when Mail was pushed, and since Mail will never open, the cancel itself has to
// hand that input back.
TEST_F(PanelStackTest, PopWhileLoadingCancelsAndGivesTheTopItsInputBack) {
    const std::string base = AddPanel("Base");
    Push("Base", base, kPopup);
    patchReady = false;
    Push("Mail", kPopupAsset, kPopup);
    EXPECT_FALSE(manager->IsTopPanelReceiveRaycast());
    ClearHooks();
    Pop();
    EXPECT_EQ(manager->panelDatas.size(), 1u);  // nothing popped
    EXPECT_TRUE(manager->IsTopPanelReceiveRaycast());
    // Cancelling does not stop the load already under way. The blocker therefore stays on until
    // that load reports back, although Base is already marked as receiving input.
    EXPECT_TRUE(ManagerBlockOn());
    Step(10);
    EXPECT_FALSE(ManagerBlockOn());
    EXPECT_EQ(manager->panelDatas.size(), 1u);
    EXPECT_EQ(Hooks(), "");
    // The late completion must not create the panel either, so the whole scene is searched for its
    // name and not just the stack.
    for (const auto& obj : fx.engine->objects()) EXPECT_NE(obj->name(), "SamplePopupPanel");
}

// The name matches no open panel, so nothing is popped, yet the call still cancels the pending
// load. If it returned early on the unknown name without restoring the input, Base would stay deaf
// with nothing above it.
TEST_F(PanelStackTest, PopPanelsOfAnUnknownNameWhileLoadingGivesTheTopItsInputBack) {
    const std::string base = AddPanel("Base");
    Push("Base", base, kPopup);
    patchReady = false;
    Push("Mail", kPopupAsset, kPopup);
    ASSERT_FALSE(manager->IsTopPanelReceiveRaycast());
    ClearHooks();
    manager->PopPanels("UI/Panel/Test/Nobody.prefab", true);
    EXPECT_FALSE(manager->IsPanelLoading("Mail"));
    EXPECT_EQ(manager->panelDatas.size(), 1u);
    EXPECT_TRUE(manager->IsTopPanelReceiveRaycast());
    Step(10);
    EXPECT_EQ(Hooks(), "");
    EXPECT_EQ(manager->panelDatas.size(), 1u);
    EXPECT_TRUE(manager->IsTopPanelReceiveRaycast());
}

// Runs an action in the Update of the next frame, before that frame's routines hand out
// the loads that completed.
namespace {
struct NextUpdate : platform::engine::Component {
    std::function<void()> action;
    void Update() override {
        // std::exchange empties the member before the call, so the action runs in one frame only.
        // The test also reads the null member as proof that it ran.
        if (auto a = std::exchange(action, nullptr)) a();
    }
};
}  // namespace

// Covers two overlapping loads. In the first frame Update pushes Map, and after that the cancelled
// Mail load completes; turning the blocker off there would let input through while Map is still
// loading. Map's own completion in the second frame is what releases it.
TEST_F(PanelStackTest, ACancelledCompletionLeavesTheBlockerOnWhileAnotherLoadIsPending) {
    patchReady = false;
    Push("Mail", kPopupAsset, kPopup);
    Pop();  // cancels Mail; its load still completes in the next frame's routines
    auto* next = platform::engine::SceneObject::Create("NextUpdate")->AddComponent<NextUpdate>();
    next->action = [&] { Push("Map", kFullAsset, kFull); };
    Step();
    ASSERT_TRUE(next->action == nullptr) << "Map was pushed in that frame";
    ASSERT_TRUE(manager->IsPanelLoading("Map")) << "Map's load is still out when Mail's cancelled one came back";
    EXPECT_TRUE(ManagerBlockOn());
    Step();
    EXPECT_FALSE(manager->IsPanelLoading("Map"));
    EXPECT_FALSE(ManagerBlockOn());
    ASSERT_EQ(manager->panelDatas.size(), 1u);
    EXPECT_EQ(manager->GetTopPanelAssetName(), kFullAsset);
}

// The stack grows to P1, F, P2, F2. Opening F hides P1, and opening F2 hides P2 and F but goes no
// further, because whatever lies under F is already hidden. Popping F2 walks the same stretch
// back.
TEST_F(PanelStackTest, FullScreenCoversDownToTheNextFullScreenAndPopShowsThemAgain) {
    const std::string p1 = AddPanel("P1"), f = AddPanel("F"), p2 = AddPanel("P2"), f2 = AddPanel("F2");
    Push("P1", p1, kPopup);
    Push("F", f, kFull);
    Push("P2", p2, kPopup);
    Settle();
    // Hiding a panel moves it to this far position; showing it puts it back at the origin. The
    // tests therefore compare positions to tell whether a panel can be seen.
    const platform::engine::Vector3 away{10000, 10000, 10000};
    EXPECT_EQ(Position(Panel(p1)), away);  // F hid it when F opened
    Push("F2", f2, kFull);
    // Six steps make 0.1 s, so three make 0.05 s, well short of the 0.15 s delay that lets the
    // entry animation cover the old panels first.
    Step(3);  // within 0.15 s nothing has moved yet
    EXPECT_EQ(Position(Panel(p2)), (platform::engine::Vector3{0, 0, 0}));
    Settle();
    EXPECT_EQ(Position(Panel(p2)), (platform::engine::Vector3{10000, 10000, 10000}));
    EXPECT_EQ(Position(Panel(f)), (platform::engine::Vector3{10000, 10000, 10000}));
    EXPECT_FALSE(Panel(p2)->isActive);
    Panel(p2)->luaTable.Push(env().state());
    lua_setglobal(env().state(), "p2Object");
    EXPECT_FALSE(Eval<bool>("p2Object.panelActive"));

    ClearHooks();
    Pop();
    EXPECT_EQ(Position(Panel(p2)), (platform::engine::Vector3{0, 0, 0}));
    EXPECT_EQ(Position(Panel(f)), (platform::engine::Vector3{0, 0, 0}));
    EXPECT_TRUE(Eval<bool>("p2Object.panelActive"));
    EXPECT_EQ(Position(Panel(p1)), away);  // the walk stopped at F
    // The closing panel finishes all its hooks, Dispose last, before the new top is resumed. F is
    // shown again as well but gets no OnBaseResume, since it is not the top.
    EXPECT_EQ(Hooks(), "F2:OnBaseExit,F2:OnFullScreenClosed,F2:Dispose,P2:OnBaseResume");

    // A pop-up over a full-screen panel: nothing shown again, the one below resumed.
    ClearHooks();
    Pop();
    EXPECT_EQ(Hooks(), "P2:OnBaseExit,P2:Dispose,F:OnBaseResume");
    EXPECT_EQ(Position(Panel(p1)), away);
}

TEST_F(PanelStackTest, PopPanelsCases) {
    const std::string a = AddPanel("A"), b = AddPanel("B"), c = AddPanel("C");
    Push("A", a, kPopup);
    Push("B", b, kFull);
    Push("C", c, kPopup);
    ClearHooks();
    // The second argument says whether the named panel goes too. With false, the panels above it
    // would be popped; C has none above it, so the one effect is the resume.
    manager->PopPanels(c, false);  // the top itself, kept: nothing popped, still resumed
    EXPECT_EQ(manager->panelDatas.size(), 3u);
    EXPECT_EQ(Hooks(), "C:OnBaseResume");
    ClearHooks();
    manager->PopPanels("UI/Panel/Test/Nobody.prefab", true);
    EXPECT_EQ(Hooks(), "");
    EXPECT_EQ(manager->panelDatas.size(), 3u);

    // B is reached from the top down, so C goes first. A alone is resumed, after both are
    // disposed, and the current order falls from 30 back to 10.
    manager->PopPanels(b, true);  // C and B, top first; B was full-screen so A is shown
    EXPECT_EQ(Hooks(), "C:OnBaseExit,C:Dispose,B:OnBaseExit,B:OnFullScreenClosed,B:Dispose,A:OnBaseResume");
    EXPECT_EQ(manager->GetPanelsAssetName(), std::vector<std::string>{a});
    EXPECT_EQ(manager->GetCurOrder(), 10);
}

// PopPanelsOnly empties the stack from the top without resuming the panels it uncovers, so no
// OnBaseResume may show up in the log. C is a pop-up but has a screenshot backdrop, and it gets
// OnFullScreenClosed like a full-screen panel.
TEST_F(PanelStackTest, PopPanelsOnlyClosesAllWithoutWakingAnything) {
    Push("A", AddPanel("A"), kPopup);
    Push("B", AddPanel("B"), kFull, kNoBlur, 0);
    Push("C", AddPanel("C"), kPopup, kShot, 0);
    Settle();
    ClearHooks();
    manager->PopPanelsOnly();
    EXPECT_EQ(Hooks(),
              "C:OnBaseExit,C:OnFullScreenClosed,C:Dispose,B:OnBaseExit,B:OnFullScreenClosed,B:Dispose,"
              "A:OnBaseExit,A:Dispose");
    EXPECT_TRUE(manager->panelDatas.empty());
    EXPECT_EQ(manager->GetCurOrder(), 0);
    // Closing without the resume step must still release C's captured texture.
    EXPECT_EQ(blurEffect->liveBlurTextures(), 0);
}

TEST_F(PanelStackTest, SortOrdersStepPerOpenPanel) {
    Push("A", AddPanel("A"), kPopup);
    Push("B", AddPanel("B"), kPopup);
    Push("C", AddPanel("C"), kPopup);
    EXPECT_EQ(manager->GetPanelDataFromTop(3)->canvas->sortingOrder(), 10);
    EXPECT_EQ(manager->GetPanelDataFromTop(2)->canvas->sortingOrder(), 20);
    EXPECT_EQ(manager->GetPanelDataFromTop(1)->canvas->sortingOrder(), 30);
    // Popping C gives its order back: the top is B at 20 again, so D lands on 30 and not on 40.
    Pop();
    Push("D", AddPanel("D"), kPopup);
    EXPECT_EQ(manager->GetTopPanelData()->canvas->sortingOrder(), 30);
    // The script sets the step itself and does not add to the old one. E gets 30 + 100 = 130,
    // while the panels already open keep their orders.
    Lua("KDV.UI.UIManager.Instance().additiveOrderNum = 100");
    Push("E", AddPanel("E"), kPopup);
    EXPECT_EQ(manager->GetTopPanelData()->canvas->sortingOrder(), 130);
}

TEST_F(PanelStackTest, BackdropKindsAndOneClickPerBackdrop) {
    struct Case {
        int blur;
        platform::engine::Color colour;
    };
    const Case cases[] = {{kTranslucent, {0, 0, 0, 0.6f}}, {kTransparent, {0, 0, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blur);
        Lua("BackdropClicks = 0");
        Push("Tip", AddPanel("Tip"), kPopup, c.blur);
        auto tip = manager->GetTopPanelData();
        // The backdrop has to be the first child, because uikit siblings are drawn in order and a
        // later position would cover the panel's own content.
        auto* first = tip->panel->transform().children().front()->sceneObject();
        EXPECT_EQ(first->name(), "blur");
        EXPECT_EQ(first->GetComponent<platform::uikit::RawImage>()->color(), c.colour);
        auto* button = first->GetComponent<platform::uikit::Button>();
        ASSERT_TRUE(button);
        button->Press();
        // The second press checks that a backdrop reacts once. The first press already closes the
        // panel, and a second reaction would count another click and could pop whatever lies
        // below.
        button->Press();
        EXPECT_EQ(Eval<int>("BackdropClicks"), 1);
        EXPECT_TRUE(manager->panelDatas.empty());
        Settle();
    }
    Push("Plain", AddPanel("Plain"), kPopup, kNoBlur);
    // Without a backdrop the template's own first child, Body, keeps its place at the front.
    EXPECT_EQ(manager->GetTopPanelData()->panel->transform().children().front()->sceneObject()->name(), "Body");
}

TEST_F(PanelStackTest, ScriptsGetTheScreenshotTextureAndMayReplaceAPanelsRecord) {
    EXPECT_TRUE(Eval<bool>("KDV.UI.UIManager.Instance():HasScreenShoot() == nil")) << "an empty stack";
    const std::string a = AddPanel("A");
    Push("A", a, kPopup, kShot, 0);
    // The picture is not there right after the push; it is taken at the end of the frame, so one
    // frame must pass before blurRT is set.
    Step();
    ASSERT_TRUE(Panel(a)->blurRT);
    EXPECT_TRUE(Eval<bool>("KDV.UI.UIManager.Instance():HasScreenShoot() ~= nil"));
    // Lua's == on two userdata values needs the same object or an equality metamethod, so this
    // checks that both routes lead to one texture and not to two separate wrappers.
    EXPECT_TRUE(
        Eval<bool>("KDV.UI.UIManager.Instance():HasScreenShoot() == "
                   "KDV.UI.UIManager.Instance():GetTopPanelData():GetBlurRT()"))
        << "the top panel's texture itself";
    EXPECT_EQ(Eval<int>("KDV.UI.UIManager.Instance():HasScreenShoot().width"), Panel(a)->blurRT->width());

    // A plain Lua table is assigned to a C++ field here. It must become a record whose typeName()
    // C++ can read, and reading the field back in Lua has to give the new name too.
    Lua("KDV.UI.UIManager.Instance():GetTopPanelData().panelTypeInfo = {typeName = 'Renamed', assetName = '" + a +
        "'}");
    ASSERT_TRUE(Panel(a)->panelTypeInfo);
    EXPECT_EQ(Panel(a)->panelTypeInfo->typeName(), "Renamed");
    EXPECT_EQ(Eval<std::string>("KDV.UI.UIManager.Instance():GetTopPanelData().panelTypeInfo.typeName"), "Renamed");
    Settle();
}

TEST_F(PanelStackTest, TwoScreenshotPopupsInOneFrameShareOneStill) {
    const std::string a = AddPanel("A"), b = AddPanel("B");
    Push("A", a, kPopup, kShot, 0);
    // While the capture is pending the panel is pushed away along z only, unlike a hidden panel,
    // which moves on all three axes. It returns to the origin once the picture is taken.
    EXPECT_EQ(Position(Panel(a)), (platform::engine::Vector3{0, 0, 10000}));  // out of the picture
    Push("B", b, kPopup, kShot, 0);
    EXPECT_EQ(blurEffect->liveBlurTextures(), 0);  // the still is taken at the end of the frame
    EXPECT_FALSE(Panel(a)->blurRT);
    Step();
    ASSERT_TRUE(Panel(a)->blurRT);
    // Both pushes wait for the same end of frame, so one capture serves the two panels and the
    // count of live textures stays at 1.
    EXPECT_EQ(Panel(a)->blurRT, Panel(b)->blurRT);
    EXPECT_EQ(blurEffect->liveBlurTextures(), 1);
    EXPECT_EQ(Position(Panel(a)), (platform::engine::Vector3{0, 0, 0}));
    auto* image =
        Panel(b)->panel->transform().children().front()->sceneObject()->GetComponent<platform::uikit::RawImage>();
    EXPECT_EQ(image->color(), (platform::engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(manager->HasScreenShoot(), Panel(b)->blurRT);

    // "OnFullScreenOpened" one timer tick after the entry ends.
    Settle();
    EXPECT_NE(Hooks().find("B:OnFullScreenOpened"), std::string::npos);
    // The texture has two users now. Popping B may not free it while A still shows it; the count
    // drops to 0 after A has gone as well.
    Pop();  // B's picture is A's too: kept
    Settle();
    EXPECT_EQ(blurEffect->liveBlurTextures(), 1);
    EXPECT_TRUE(Panel(a)->blurRT);
    Pop();
    Settle();
    EXPECT_TRUE(manager->panelDatas.empty());
    EXPECT_EQ(blurEffect->liveBlurTextures(), 0) << Hooks();
}

TEST_F(PanelStackTest, FailedPushesLeaveNoInstanceNoBlockerAndAnInteractiveTop) {
    const std::string base = AddPanel("Base");
    Push("Base", base, kPopup);
    ClearHooks();

    // An empty type name is refused with a log line before anything is loaded, so the bad asset
    // name 'x' plays no part.
    Lua("KDV.UI.UIManager.Instance():PushPanel({typeName = '', assetName = 'x'}, nil)");
    EXPECT_TRUE(LogHas("UI Name can not empty !"));

    Push("Ghost", "UI/Panel/Test/Missing.prefab", kPopup);
    EXPECT_TRUE(manager->IsTopPanelReceiveRaycast());
    EXPECT_EQ(manager->panelDatas.size(), 1u);

    // package.preload makes require return this module, whose New gives nil. The script is thus
    // found but yields no object, whereas NoScript below names a module that does not exist. Both
    // must end in the same log message.
    Lua("package.preload['Game/UI/Panels/BrokenPanel'] = function() return { New = function() return nil end } end");
    AddTemplate("UI/Panel/Test/Broken.prefab", PanelTree("Broken", "Game/UI/Panels/BrokenPanel"));
    Push("Broken", "UI/Panel/Test/Broken.prefab", kFull);
    EXPECT_TRUE(LogHas("BrokenPanel --> lua ui script is error!!!"));
    AddTemplate("UI/Panel/Test/NoScript.prefab", PanelTree("NoScript", "Game/UI/Panels/NoSuchPanel"));
    Push("NoScript", "UI/Panel/Test/NoScript.prefab", kPopup);
    EXPECT_TRUE(LogHas("NoSuchPanel --> lua ui script is error!!!"));
    Step();
    for (const auto& obj : fx.engine->objects()) {
        EXPECT_NE(obj->name(), "Broken");
        EXPECT_NE(obj->name(), "NoScript");
    }
    EXPECT_EQ(manager->panelDatas.size(), 1u);
    EXPECT_TRUE(manager->IsTopPanelReceiveRaycast());
    // A failed push may not use up a sorting step: with Base alone the order is still 10, so the
    // next panel would get 20.
    EXPECT_EQ(manager->GetCurOrder(), 10);
    EXPECT_EQ(Position(Panel(base)), (platform::engine::Vector3{0, 0, 0}));
    EXPECT_EQ(Hooks(), "");  // the base was neither paused nor hidden

    // The same missing template now fails after the push has returned. By then the blocker is on
    // and Ghost is marked as loading, so the failure path has to undo both and give Base its input
    // back.
    patchReady = false;  // the asynchronous road with a missing template
    Push("Ghost", "UI/Panel/Test/Missing.prefab", kPopup);
    Step(10);
    EXPECT_FALSE(ManagerBlockOn());
    EXPECT_FALSE(manager->IsPanelLoading("Ghost"));
    EXPECT_TRUE(manager->IsTopPanelReceiveRaycast());
}

TEST_F(PanelStackTest, HideWaitsForTheAnimationAndASecondHideReplacesThePendingOne) {
    const std::string a = AddPanel("A");
    Push("A", a, kPopup);
    auto panel = Panel(a);
    panel->luaTable.Push(env().state());
    lua_setglobal(env().state(), "aObject");
    // Without its metatable aObject answers from its own fields alone, so panelActive below is
    // what was really written into this table and not an inherited default.
    Lua("shows = 0; setmetatable(aObject, nil)");

    panel->SetActive(false);
    Step(3);
    panel->SetActive(true);  // within 0.15 s: stays
    // Fifteen steps are 0.25 s, past the 0.15 s at which the first hide would have taken effect,
    // so the panel still being in place proves that SetActive(true) called it off.
    Step(15);
    EXPECT_EQ(Position(panel), (platform::engine::Vector3{0, 0, 0}));
    EXPECT_TRUE(Eval<bool>("aObject.panelActive"));

    panel->SetActive(false);
    Step(6);  // 0.1 s
    // The second hide starts the delay afresh. The first would have fired at 0.15 s and the second
    // is due at 0.25 s, so the panel is still there at 0.2 s and gone at 0.3 s.
    panel->SetActive(false);
    Step(6);  // 0.2 s after the first hide, 0.1 s after the second
    EXPECT_EQ(Position(panel), (platform::engine::Vector3{0, 0, 0}));
    EXPECT_TRUE(panel->isActive);
    Step(6);
    EXPECT_EQ(Position(panel), (platform::engine::Vector3{10000, 10000, 10000}));
    EXPECT_FALSE(Eval<bool>("aObject.panelActive"));
    // A replaced hide must not leave its timer behind, so both the running and the queued timers
    // are counted.
    EXPECT_EQ(Timer::Instance()->LiveCount() + Timer::Instance()->PendingCount(), 0u);

    // A hidden panel captured for a backdrop stays away.
    panel->SetScreenShotActive(true);
    EXPECT_EQ(Position(panel), (platform::engine::Vector3{10000, 10000, 10000}));
}

TEST_F(PanelStackTest, ItemsGoUnderTheSafeArea) {
    // The asset is put into the item cache beforehand, so GetItemSync finds it and GetItemAsync
    // can call back before it returns, with no frame step in between.
    KDV::Asset::AssetManager::UI_Item().GetData("UI/Item/Tip.prefab")->asset =
        std::make_shared<platform::bundles::TemplateAsset>("UI/Item/Tip.prefab",
                                                           platform::engine::Template::FromJson(PanelTree("Tip")));
    auto* item = manager->GetItemSync("UI/Item/Tip.prefab");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->transform().parent(), safeArea);
    platform::engine::SceneObject* got = nullptr;
    manager->GetItemAsync("UI/Item/Tip.prefab", [&](platform::engine::SceneObject* o) { got = o; });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name(), "Tip");
    // The Ref does not keep the object alive; it turns empty once the object is destroyed, which
    // is how the test sees the removal.
    platform::engine::Ref<platform::engine::SceneObject> kept = item;
    manager->RemoveItem(item);
    Step();
    EXPECT_FALSE(kept);
}

TEST_F(PanelStackTest, TheSampleGameOpensItsPanelByNamedKinds) {
    // Goes the way a game script does, with enum names from KDV.UI in place of the integers above
    // and a second table that reaches the panel as paramTable. The animation has to finish in
    // Settle before the top is checked for input.
    Lua(R"(
        local ui = KDV.UI
        ui.UIManager.Instance():PushPanel({
            typeName = "SamplePopupPanel",
            assetName = "UI/Panel/Sample/SamplePopupPanel.prefab",
            uiType = ui.UIType.Popup,
            blurType = ui.BlurType.Translucent,
            panelAnimationType = ui.PanelAnimationType.ScaleAndAlpha_Popup,
        }, { reward = 3 })
    )");
    Settle();
    EXPECT_EQ(Eval<std::string>("KDV.UI.UIManager.Instance():GetTopPanelData().panelTypeInfo.typeName"),
              "SamplePopupPanel");
    EXPECT_EQ(Eval<int>("KDV.UI.UIManager.Instance():GetTopPanelData().paramTable.reward"), 3);
    EXPECT_TRUE(Eval<bool>("KDV.UI.UIManager.Instance():IsTopPanelReceiveRaycast()"));
    EXPECT_EQ(Eval<int>("KDV.UI.UIManager.Instance():GetCurOrder()"), 10);
    EXPECT_EQ(Hooks(), "SamplePopupPanel:OnBaseEnter");
}
