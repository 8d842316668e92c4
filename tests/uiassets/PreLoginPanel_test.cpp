/*
 * Tests PreLoginPanel by raising the events it listens to and then reading its texts, images and
 * colours. SetUp instantiates the UI root template, MakePanel puts a panel under that root's
 * canvas, and SetPolicy and Touch supply policy answers and taps. The policy tests follow the
 * version text's colour and the super_login flag up to the end of the RequireLuas stage. The icon
 * tests download from a loopback HTTP server and pump frames until a log line tells the outcome.
 * `panel` is null until a test calls MakePanel.
 */
#include "UiAssetFixture.h"

#include <httplib.h>

#include <thread>

#include "PumpUntil.h"
#include "assets/process/AssetProcess.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Text.h"
#include "ui/UIGlobal.h"
#include "ui/layout/CanvasAdapt.h"
#include "ui/panels/PromptBoxPanel.h"

using KDV::Asset::AssetProcessType;
using KDV::Asset::PolicyData;
using KDV::Asset::PolicyUtil;
using platform::engine::Color;
using platform::engine::SceneObject;

namespace {

// `world` is built from `fx` and declared after it, so it is destroyed first. It is a pointer
// because SetUp makes it after the static resets.
struct PreLoginTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    std::unique_ptr<kdvtest::UiAssetWorld> world;
    PreLoginPanel* panel = nullptr;

    void SetUp() override {
        // Set before anything is loaded, because LoadTemplate here and in MakePanel finds its
        // templates under this root.
        platform::engine::Resources::SetRoot(kdvtest::SourceDir() / "sample" / "resources");
        UIGlobal::ResetForTests();
        KDV::UI::CanvasAdapt::ResetForTests();
        PromptBoxPanel::panel = nullptr;
        world = std::make_unique<kdvtest::UiAssetWorld>(fx);
        // The size is fixed before the UI root is instantiated, so the root's components start out
        // with this screen.
        fx.engine->screen().SetSize(1080, 2400);
        ASSERT_NE(platform::engine::Resources::LoadTemplate("UIRoot/UIRoot")->Instantiate(), nullptr);
        fx.Step(2);
    }
    void TearDown() override {
        // `world` is set even after a failed SetUp: the fatal check there comes after it is made,
        // and gtest still calls TearDown.
        if (HasFailure()) world->DumpLog();
        platform::engine::Resources::SetRoot({});
        UIGlobal::ResetForTests();
        KDV::UI::CanvasAdapt::ResetForTests();
        PromptBoxPanel::panel = nullptr;
    }

    // As the asset process places it: under the canvas rectangle, not the safe area.
    void MakePanel() {
        SceneObject* obj = platform::engine::Resources::LoadTemplate(PreLoginPanel::kTemplatePath)->Instantiate();
        ASSERT_NE(obj, nullptr);
        obj->transform().SetParent(UIGlobal::Existing()->canvasRectTransform.Get(), false);
        panel = obj->GetComponent<PreLoginPanel>();
        ASSERT_NE(panel, nullptr);
        // Runs the panel's first frame, so that a test which dispatches events right after
        // MakePanel meets a panel that has started.
        fx.Step();
    }
    Color VersionColor() const { return panel->versionTf->color(); }
    void SetPolicy(bool superLogin, bool storeReview = false) {
        PolicyData data;
        data.super_login = superLogin;
        data.app_store_examine = storeReview;
        // Stored before the event is raised: the event carries no data, so a listener has to read
        // the answer from PolicyUtil.
        PolicyUtil::SetpolicyData(data);
        CSEventManager::Dispatch(CSEventType::OnPolicyDataInitialized);
    }
    // Press and release are given to separate frames, so the panel sees the touch begin in one
    // frame and end in the next.
    void Touch() {
        fx.engine->input().QueuePointerDown({10, 10});
        fx.Step();
        fx.engine->input().QueuePointerUp({10, 10});
        fx.Step();
    }
    // Also false when there is no policy data at all, which is why the test that expects false
    // first sees it true.
    bool SuperLogin() const { return PolicyUtil::policyData() && PolicyUtil::policyData()->super_login; }
};

TEST(PreLoginPercent, TableOfRoundedPercentages) {
    // Up to two decimals are kept and trailing zeros are dropped. 0.00125 and 0.00375 become 0.125
    // and 0.375, halfway cases that go to the even last digit: 0.12 and 0.38. The float nearest to
    // 0.12345 lies slightly above it, hence 12.35. 0.999999 rounds up to 100, and 1.2 is not
    // clamped.
    const std::vector<std::pair<float, std::string>> table{
        {0.5f, "50%"},       {0.1234f, "12.34%"}, {1.0f, "100%"},      {1.2f, "120%"},          {0.0f, "0%"},
        {0.00125f, "0.12%"}, {0.00375f, "0.38%"}, {0.999999f, "100%"}, {0.33333334f, "33.33%"}, {0.12345f, "12.35%"}};
    for (const auto& [progress, text] : table) EXPECT_EQ(PreLoginPanel::FormatPercent(progress), text) << progress;
}

TEST_F(PreLoginTest, TheAssetProcessShowsThePanelUnderTheCanvas) {
    // Must come before AddComponent: the panel is read from the process right after that call,
    // with no frame in between, so its parent has to be known by then.
    KDV::Asset::AssetProcess::SetPreLoginPanelParent([] { return UIGlobal::Existing()->canvasRectTransform.Get(); });
    auto* process = SceneObject::Create("AssetProcess")->AddComponent<KDV::Asset::AssetProcess>();
    SceneObject* shown = process->preLoginPanel.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->GetComponent<PreLoginPanel>(), nullptr);
    EXPECT_EQ(shown->transform().parent(), UIGlobal::Existing()->canvasRectTransform.Get());
    fx.Step();
    EXPECT_EQ(shown->transform().GetSiblingIndex(), 0);  // everything else is drawn above it
    CSEventManager::Dispatch(CSEventType::OnPreLoginContent, "checking");
    EXPECT_EQ(shown->GetComponent<PreLoginPanel>()->contentTf->text(), "checking");
    process->DestroyPreLoginPanel();
    // The destruction has taken effect by the end of this frame, and the panel's event
    // subscriptions must be gone with it.
    fx.Step();
    EXPECT_FALSE(CSEventManager::HasListeners(CSEventType::OnPreLoginContent));
    CSEventManager::Dispatch(CSEventType::OnPreLoginProgress, 0.5f);  // nobody listens: nothing happens
    // The parent function is static and TearDown does not touch it, so the test clears it itself.
    KDV::Asset::AssetProcess::SetPreLoginPanelParent(nullptr);
}

TEST_F(PreLoginTest, FirstFrameVersionLogoAndHiddenParts) {
    MakePanel();
    EXPECT_EQ(panel->versionTf->text(), std::string("版本号 ") + KDV::Asset::VersionUtil::GetLocalVersion());
    EXPECT_EQ(VersionColor(), PreLoginPanel::kRed);  // a test build: the console is not hidden
    EXPECT_FALSE(panel->topArea->sceneObject()->activeSelf());
    EXPECT_FALSE(panel->ageAppropriateIcon->sceneObject()->activeSelf());
    auto logo = panel->logo->sprite();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->rect.width, 64);
    EXPECT_EQ(logo->rect.height, 32);
    // Raised without an argument, so the panel has to fetch the version itself to refresh the
    // text.
    CSEventManager::Dispatch(CSEventType::OnPreLoginVersionChanged);
    EXPECT_EQ(panel->versionTf->text(), std::string("版本号 ") + KDV::Asset::VersionUtil::GetLocalVersion());
}

TEST_F(PreLoginTest, ProgressMovesTheBarThePercentageAndTheMarker) {
    MakePanel();
    const float width = panel->progressImage->rectTransform()->rect().width;
    // With a width of 0 the marker checks below would compare 0 with 0 and prove nothing.
    ASSERT_GT(width, 0);
    CSEventManager::Dispatch(CSEventType::OnPreLoginProgress, 0.5f);
    EXPECT_FLOAT_EQ(panel->progressImage->fillAmount(), 0.5f);
    EXPECT_EQ(panel->rateTf->text(), "50%");
    EXPECT_FLOAT_EQ(panel->progressEffect->localPosition().x, 0.5f * width);
    EXPECT_FLOAT_EQ(panel->progressEffect->localPosition().y, 5);
    EXPECT_FLOAT_EQ(panel->progressEffect->localPosition().z, 0);
    CSEventManager::Dispatch(CSEventType::OnPreLoginProgress, 1.0f);
    EXPECT_EQ(panel->rateTf->text(), "100%");
    EXPECT_FLOAT_EQ(panel->effectPosition.x, width);
    // Above 1: the raw percentage, while the bar and the marker stay full.
    CSEventManager::Dispatch(CSEventType::OnPreLoginProgress, 1.2f);
    EXPECT_EQ(panel->rateTf->text(), "120%");
    EXPECT_FLOAT_EQ(panel->progressImage->fillAmount(), 1);
    EXPECT_FLOAT_EQ(panel->progressEffect->localPosition().x, width);
}

TEST_F(PreLoginTest, AfterTheGameStartedOnlyTipsChange) {
    MakePanel();
    CSEventManager::Dispatch(CSEventType::OnPreLoginContent, "loading");
    CSEventManager::Dispatch(CSEventType::OnPreLoginProgress, 0.25f);
    // From here content and progress events are dropped. The earlier 0.25 gives known values to
    // hold on to: after 0.75 the text still reads 25% and the bar stays at 0.25. Tips get through
    // regardless.
    world->global->IsGameStarted = true;
    CSEventManager::Dispatch(CSEventType::OnPreLoginContent, "later");
    CSEventManager::Dispatch(CSEventType::OnPreLoginProgress, 0.75f);
    CSEventManager::Dispatch(CSEventType::OnPreLoginTips, "tip");
    EXPECT_EQ(panel->contentTf->text(), "loading");
    EXPECT_EQ(panel->rateTf->text(), "25%");
    EXPECT_FLOAT_EQ(panel->progressImage->fillAmount(), 0.25f);
    EXPECT_EQ(panel->tipTf->text(), "tip");
}

TEST_F(PreLoginTest, SafeAreaShowsTheTopStripAndEachRaiseMovesItAgain) {
    MakePanel();
    KDV::UI::CanvasAdapt::paddingTop = 88;
    // Read from the template's layout, so the checks don't depend on where the strip starts. Each
    // event subtracts the padding from the current position, not from a remembered one: y, then y
    // - 88, then y - 176.
    const float y = panel->topArea->anchoredPosition().y;
    CSEventManager::Dispatch(CSEventType::OnSafeAreaSetted);
    EXPECT_TRUE(panel->topArea->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(panel->topArea->anchoredPosition().y, y - 88);
    CSEventManager::Dispatch(CSEventType::OnSafeAreaSetted);
    EXPECT_FLOAT_EQ(panel->topArea->anchoredPosition().y, y - 176);
}

TEST_F(PreLoginTest, AStoreReviewAnswerHidesAllProgress) {
    MakePanel();
    SetPolicy(false, true);
    EXPECT_FALSE(panel->progressNode->activeSelf());
    EXPECT_FALSE(panel->contentTf->sceneObject()->activeSelf());
    EXPECT_FALSE(panel->rateTf->sceneObject()->activeSelf());
    // A later answer without the review flag brings the parts back, so the visibility follows the
    // latest answer and is not a one-way switch.
    SetPolicy(false, false);
    EXPECT_TRUE(panel->progressNode->activeSelf());
    EXPECT_TRUE(panel->rateTf->sceneObject()->activeSelf());
}

// Follows one panel from the template colour through yellow, for a super login that is granted but
// not confirmed, to green once a touch confirms it.
TEST_F(PreLoginTest, VersionColourStates) {
    // Production: the template colour; the version text's button does nothing.
    platform::device::DebugConsole::SetHiddenTriggerMode(true);
    // The console mode is set before the panel is made, because the first frame already settles
    // the version colour. With the console hidden the template's colour stays, where a test build
    // turns red.
    MakePanel();
    const Color templateColour = VersionColor();
    EXPECT_NE(templateColour, PreLoginPanel::kRed);
    // A known starting level: a press that raised it, as in a test build, would show up in the
    // check below.
    Debuger::SetLogLevel(0);
    panel->versionTf->sceneObject()->GetComponent<platform::uikit::Button>()->Press();
    EXPECT_EQ(Debuger::GetLogLevel(), 0);
    EXPECT_EQ(VersionColor(), templateColour);
    SetPolicy(true);
    EXPECT_EQ(VersionColor(), PreLoginPanel::kYellow);
    Touch();
    EXPECT_EQ(VersionColor(), PreLoginPanel::kGreen);
    // This stage's end clears an unconfirmed super login; the touch above has confirmed it, so the
    // flag must survive.
    CSEventManager::Dispatch(CSEventType::OnAssetProcessEnd, AssetProcessType::RequireLuas);
    EXPECT_TRUE(SuperLogin());
}

TEST_F(PreLoginTest, TestBuildTapOnTheVersionRaisesTheLogLevel) {
    MakePanel();
    // Starting from LogError means that the 7 read below can come only from the press.
    Debuger::SetLogLevel(static_cast<int>(Debuger::LogLevel::LogError));
    panel->versionTf->sceneObject()->GetComponent<platform::uikit::Button>()->Press();
    EXPECT_EQ(Debuger::GetLogLevel(), 7);
    EXPECT_EQ(VersionColor(), PreLoginPanel::kBlack);
}

TEST_F(PreLoginTest, UnconfirmedSuperLoginIsClearedWhenTheScriptsAreLoaded) {
    MakePanel();
    SetPolicy(true);
    ASSERT_EQ(VersionColor(), PreLoginPanel::kYellow);
    // Frames that pass without a touch must not count as confirmation.
    fx.Step(3);
    // The end of a different stage leaves the flag alone. The clearing is tied to RequireLuas,
    // raised next.
    CSEventManager::Dispatch(CSEventType::OnAssetProcessEnd, AssetProcessType::PreLoad);
    EXPECT_TRUE(SuperLogin());
    CSEventManager::Dispatch(CSEventType::OnAssetProcessEnd, AssetProcessType::RequireLuas);
    EXPECT_FALSE(SuperLogin());
}

TEST_F(PreLoginTest, PublisherTestBuildIsCyanAndNeverCleared) {
    // Replaced before the panel exists and before the policy arrives, so both see it. The same
    // policy then gives cyan where it otherwise gives yellow, and the flag outlasts RequireLuas
    // without a touch.
    PolicyUtil::sources().is58Test = [] { return true; };
    MakePanel();
    SetPolicy(true);
    EXPECT_EQ(VersionColor(), PreLoginPanel::kCyan);
    CSEventManager::Dispatch(CSEventType::OnAssetProcessEnd, AssetProcessType::RequireLuas);
    EXPECT_TRUE(SuperLogin());
}

TEST_F(PreLoginTest, TouchesWhileAPromptIsOpenDoNotConfirm) {
    MakePanel();
    SetPolicy(true);
    PromptBoxPanel* box = PromptBoxPanel::Open(
        "", "Network error", "Confirm", [] {}, "", nullptr, true);
    ASSERT_NE(box, nullptr);
    fx.Step(15);  // past its entering animation
    // The press lands while the box is open, and the box is closed before the release. This split
    // checks that a touch is judged by where it began as well as by what is open when it ends.
    fx.engine->input().QueuePointerDown({10, 10});
    fx.Step();
    EXPECT_EQ(VersionColor(), PreLoginPanel::kYellow);
    box->button1->Press();  // the tap that closes the box
    fx.engine->input().QueuePointerUp({10, 10});
    fx.Step();
    EXPECT_FALSE(PromptBoxPanel::IsOpened());
    EXPECT_EQ(VersionColor(), PreLoginPanel::kYellow);
    // With the box gone, a whole new touch does confirm. This shows that the earlier one was
    // ignored and that the prompt did not switch confirmation off for good.
    fx.Step(15);
    Touch();
    EXPECT_EQ(VersionColor(), PreLoginPanel::kGreen);
}

TEST_F(PreLoginTest, NoStrategyAnswerNoConfirmation) {
    MakePanel();
    // There is no granted super login to confirm, so the test build's red stays.
    Touch();
    EXPECT_EQ(VersionColor(), PreLoginPanel::kRed);
    CSEventManager::Dispatch(CSEventType::OnPolicyDataInitialized);  // raised without data: nothing
    EXPECT_TRUE(panel->progressNode->activeSelf());
}

TEST_F(PreLoginTest, BackgroundTapRestartsTheLoginOnlyAfterACancel) {
    bool cancelled = false;
    int logins = 0;
    int dialogs = 0;
    // In order: whether the login was cancelled, start the login, show the age-rating dialog. They
    // are set before the panel is made and count into the locals above.
    PreLoginPanel::SetPlatformHooks({[&] { return cancelled; }, [&] { ++logins; }, [&] { ++dialogs; }});
    MakePanel();
    panel->bgButton->Press();
    EXPECT_EQ(logins, 0);
    EXPECT_FALSE(fx.log.Contains("SDK 点击背景登录"));
    cancelled = true;
    panel->bgButton->Press();
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(fx.log.Contains(platform::engine::LogType::Log, "SDK 点击背景登录"));
    world->global->IsGameStarted = true;
    // `cancelled` is still true here, so it is the started game that blocks a second login.
    panel->bgButton->Press();
    EXPECT_EQ(logins, 1);
    panel->ageAppropriateIcon->sceneObject()->SetActive(true);  // shown once its picture is in
    // The icon's button does not share that block: it still opens the dialog after the game has
    // started.
    panel->ageAppropriateIcon->Press();
    EXPECT_EQ(dialogs, 1);
}

// A loopback server for the age-rating icon: a real PNG, or an error status.
struct IconServer {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    IconServer() {
        // Read in binary mode, so the PNG bytes are not altered. The handler below captures its
        // own copy, since this string ends with the constructor.
        std::ifstream in(kdvtest::SourceDir() / "sample" / "resources" / "PreLogin" / "logo_en.png", std::ios::binary);
        std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        server.Get("/icon.png",
                   [png](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
        // The status and content type claim a good picture but the body is none, so this failure
        // has to come from decoding. A path without a handler, such as /missing.png, gets an error
        // status instead.
        server.Get("/broken.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("not a picture", "image/png");
        });
        server.set_keep_alive_max_count(1);  // no idle connection holds up the stop
        // Takes any free port, so no fixed port has to be available. Binding happens before the
        // thread starts, so `port` is known by the time Url is called.
        port = server.bind_to_any_port("127.0.0.1");
        // Listening blocks, hence the thread. The constructor then waits until the server runs, so
        // neither a request nor stop() can come too early.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~IconServer() {
        // stop() makes the listening call return. Without it the join would wait forever, and
        // without the join the destruction of a running thread would end the program.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

TEST_F(PreLoginTest, AgeRatingIconDownloadFailsThenSucceeds) {
    IconServer icons;
    MakePanel();
    CSEventManager::Dispatch(CSEventType::OnAgeAppropriateIconSuccess, icons.Url("/missing.png"));
    // The download finishes outside the test's control, so the log line serves as the signal while
    // frames keep running.
    ASSERT_TRUE(kdvtest::PumpUntil(fx, [&] { return fx.log.Contains("图片下载失败: "); }));
    EXPECT_FALSE(panel->ageAppropriateIcon->sceneObject()->activeSelf());
    CSEventManager::Dispatch(CSEventType::OnAgeAppropriateIconSuccess, icons.Url("/broken.png"));
    // The first failure's line is still in the log, so the wait is for a count of 2; a plain
    // Contains would succeed at once.
    ASSERT_TRUE(kdvtest::PumpUntil(fx, [&] { return fx.log.CountContaining("图片下载失败: ") == 2; }));
    EXPECT_FALSE(panel->ageAppropriateIcon->sceneObject()->activeSelf());
    // The same panel takes a third address after two failures, so a failure does not block later
    // attempts.
    CSEventManager::Dispatch(CSEventType::OnAgeAppropriateIconSuccess, icons.Url("/icon.png"));
    ASSERT_TRUE(kdvtest::PumpUntil(fx, [&] { return fx.log.Contains("图片下载成功"); }));
    EXPECT_TRUE(panel->ageAppropriateIcon->sceneObject()->activeSelf());
    auto sprite = panel->ageAppropriateIcon->sceneObject()->GetComponent<platform::uikit::Image>()->sprite();
    ASSERT_NE(sprite, nullptr);
    // 64 by 32 is the size of the sample logo that the server hands out, so the sprite was made
    // from the downloaded bytes.
    EXPECT_EQ(sprite->rect.width, 64);
    EXPECT_EQ(sprite->rect.height, 32);
    EXPECT_FLOAT_EQ(sprite->pivot.x, 0.5f);
}

TEST_F(PreLoginTest, ADownloadCutShortByThePanelsEndLeavesNothingBehind) {
    IconServer icons;
    icons.server.Get("/slow.png", [](const httplib::Request&, httplib::Response& res) {
        // Long enough for the panel to be destroyed, a few frames later, while the answer is still
        // pending.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("late", "image/png");
    });
    MakePanel();
    CSEventManager::Dispatch(CSEventType::OnAgeAppropriateIconSuccess, icons.Url("/slow.png"));
    fx.Step();
    SceneObject::Destroy(panel->sceneObject());
    fx.Step(3);
    // The condition is never true, so this pumps for its full time, well past the 300 ms delay,
    // and gives a late answer every chance to show itself.
    kdvtest::PumpUntil(
        fx, [] { return false; }, 0.5);
    // This text begins both the success and the failure message, so either outcome reported after
    // the panel's end would fail the test.
    EXPECT_FALSE(fx.log.Contains("图片下载"));
}

}  // namespace
