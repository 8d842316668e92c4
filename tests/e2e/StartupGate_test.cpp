// The start-up sequence's gate: when "LuaStart()" runs, for each build and login state.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include <httplib.h>

#include "E2ESupport.h"
#include "app/GameEntrance.h"
#include "assets/AssetManager.h"
#include "assets/process/AssetProcess.h"
#include "assets/process/AssetProcessImpl.h"
#include "core/DebugUtils.h"
#include "core/Debuger.h"
#include "core/events/CSEventManager.h"
#include "core/prefs/LocalSaveManager.h"
#include "net/sdk/HBSDKService.h"
#include "net/sdk/PlatformManager.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/device/AndroidBridge.h"
#include "platform/device/DebugConsole.h"
#include "ui/panels/PromptBoxPanel.h"

using namespace kdvtest;
using KDV::Asset::AssetProcess;
using KDV::Asset::AssetProcessType;

namespace {

// Drives a client frame by frame through its start-up and checks, mostly by counting log lines,
// when the scripts' entry runs and how often. The tests fix the server's answer and the
// configuration first, then start, then run frames until a condition holds. Listeners on the asset
// process events count how often a state begins and ends, which tells a retry from a first try.
// SDK messages are injected through the Android bridge to play the login. A process that does not
// exist yet counts as not complete, so this helper can be polled from the first frame.
bool ProcessComplete() {
    AssetProcess* process = AssetProcess::Instance();
    return process && process->IsComplete();
}

// Counting this line in the log tells how often LuaStart() ran in the sample's scripts.
constexpr const char* kLuaStart = "[sample] LuaStart";

// The publisher SDK answers the callback object; the message arrives at once.
void SdkAnswer(const std::string& entryPoint, const std::string& json) {
    auto& bridge = platform::device::AndroidBridge::Current();
    bridge.SendMessage(HBSDKService::kHandlerObjectName, entryPoint, json);
    // Delivering here means the handler has run when SdkAnswer returns, so a test can check the
    // outcome without running a frame first.
    bridge.DeliverMessages();
}

}  // namespace

TEST(StartupGate, OverseasBuildStartsTheProcessItselfAndRunsLuaStartOnce) {
    E2EClient client;
    client.server.SetStrategyAnswer(client.Answer(0));
    client.Start();
    ASSERT_TRUE(client.RunUntil(&E2EClient::GameStarted)) << "overseas builds must leave the pre-login screen";
    EXPECT_EQ(client.Count(kLuaStart), 1u);
    // The game can start before the process is complete; waiting for its end makes the events
    // below really late ones.
    ASSERT_TRUE(client.RunUntil(&ProcessComplete));
    // Late end events of the script state and of other states change nothing.
    CSEventManager::Dispatch(CSEventType::OnAssetProcessEnd, AssetProcessType::RequireLuas);
    CSEventManager::Dispatch(CSEventType::OnAssetProcessEnd, AssetProcessType::Download);
    // A login success is another signal that can open the gate, so it too must not run the entry a
    // second time.
    CSEventManager::Dispatch(CSEventType::OnLoginSDKSuccess);
    client.RunFrames(3);
    EXPECT_EQ(client.Count(kLuaStart), 1u);
    EXPECT_EQ(client.Count("--本地化：en--"), 1u);
    // The scene object itself is still found; only its component is gone.
    EXPECT_EQ(platform::engine::SceneObject::Find("GameEntrance")->GetComponent<GameEntrance>(), nullptr)
        << "the entrance removes itself";
}

TEST(StartupGate, DomesticBuildWaitsForTheLoginAndStartsOnLoginSuccess) {
    E2EClient client;
    // The configuration has to be changed before Start, which is when the client begins to act on
    // it.
    client.SetConfig("localization", "cn");
    client.server.SetStrategyAnswer(client.Answer(0));
    client.Start();
    ASSERT_TRUE(client.RunUntil(&ProcessComplete));
    // A few more frames give a wrongly opened gate the time to show itself before the checks.
    client.RunFrames(3);
    // Every asset state is done at this point, so the missing login is all that holds the game
    // back.
    EXPECT_FALSE(E2EClient::GameStarted());
    EXPECT_EQ(client.Count(kLuaStart), 0u);

    SdkAnswer("CallAuthResultCheckFail", "{}");  // the SDK orders the player off
    SdkAnswer("CallLoginSuccess", R"({"token":"t-7"})");
    client.RunFrames(2);
    EXPECT_FALSE(E2EClient::GameStarted()) << "no start while the kill flag is set";

    // After the logout the same login message that was ignored above starts the game.
    SdkAnswer("CallLogoutSuccess", "");
    SdkAnswer("CallLoginSuccess", R"({"token":"t-7"})");
    client.RunFrames(2);
    EXPECT_TRUE(E2EClient::GameStarted());
    EXPECT_EQ(client.Count(kLuaStart), 1u);
    // Another login in a running game passes through the same handler and must leave the count at
    // one.
    SdkAnswer("CallLoginSuccess", R"({"token":"t-7"})");
    client.RunFrames(2);
    EXPECT_EQ(client.Count(kLuaStart), 1u);
}

TEST(StartupGate, DomesticLoginBeforeTheScriptsStartsTheGameWhenTheyAreRequired) {
    E2EClient client;
    client.SetConfig("localization", "cn");
    client.server.SetStrategyAnswer(client.Answer(0));
    client.Start();
    client.RunFrames(2);  // the entrance has run its first frame
    // The login comes while the scripts are not yet required, so it has to be remembered: no
    // second login is sent, and the game must still start later.
    SdkAnswer("CallLoginSuccess", R"({"token":"t-8"})");
    EXPECT_FALSE(E2EClient::GameStarted());
    ASSERT_TRUE(client.RunUntil(&E2EClient::GameStarted));
    EXPECT_EQ(client.Count(kLuaStart), 1u);
}

TEST(StartupGate, AFailingStateIsRetriedOnceThenPromptedAndConfirmingRunsItAgain) {
    E2EClient client;
    client.server.SetStrategyAnswer("this is no strategy answer");
    int begins = 0;
    int ends = 0;
    client.Start();
    // The expected two begins include the first attempt, so the listeners have to be in place
    // before the GetPolicy state is entered.
    CSEventManager::AddListener(CSEventType::OnAssetProcessBegin,
                                Delegate<AssetProcessType>::FromCallable([&](AssetProcessType s) {
                                    if (s == AssetProcessType::GetPolicy) ++begins;
                                }));
    CSEventManager::AddListener(CSEventType::OnAssetProcessEnd,
                                Delegate<AssetProcessType>::FromCallable([&](AssetProcessType s) {
                                    if (s == AssetProcessType::GetPolicy) ++ends;
                                }));
    ASSERT_TRUE(client.RunUntil(&PromptBoxPanel::IsOpened));
    client.RunFrames(2);
    // Two begins are the first try and its one retry. The ends match them because a failed attempt
    // sends its end event too.
    EXPECT_EQ(begins, 2);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(client.Count("【获取策略配置失败】策略配置无法解析"), 2u) << "an unreadable answer is a failure";
    EXPECT_EQ(client.Count("【超过重试次数】GetPolicy"), 1u);
    // The telemetry record travels over HTTP and may arrive some frames after the prompt opens, so
    // it is waited for.
    ASSERT_TRUE(client.RunUntil([&] {
        for (const auto& record : client.server.logRecords())
            if (record.find("RETRYTIMES_OVER") != std::string::npos) return true;
        return false;
    }));
    client.RunFrames(60);
    EXPECT_EQ(begins, 2) << "nothing runs while the prompt waits";

    // The good answer is set before the confirmation, because confirming runs the state again and
    // makes it ask the server anew.
    client.server.SetStrategyAnswer(client.Answer(0));
    PromptBoxPanel::panel->OnConfirmClick();
    ASSERT_TRUE(client.RunUntil(&E2EClient::GameStarted));
    // Two failed attempts and the one after the confirmation make three.
    EXPECT_EQ(begins, 3);
    EXPECT_EQ(client.Count(kLuaStart), 1u);
}

TEST(StartupGate, AnAppUpdateCleansTheSandbox) {
    E2EClient client;
    client.server.SetStrategyAnswer(client.Answer(0));
    const auto stale = client.data() / "Bundles" / "P1" / "CacheFiles" / "old_0123456789abcdef.bundle";
    // The file lies in the bundle cache before the engine exists, as if an earlier version had
    // left it there.
    WriteText(stale, "left by the previous app version");
    // Building the engine apart from loading the scene leaves a gap in which the version can be
    // changed before start-up reads it.
    client.MakeEngine();
    client.engine->application().version = "1.1.0";
    // Empty means that the event never came, which is kept apart from a flag that was read as
    // false.
    std::optional<bool> patchAfterSetUp;
    // The flag is sampled at the end of this one state, since its value after the whole start-up
    // would not show what it was here.
    CSEventManager::AddListener(CSEventType::OnAssetProcessEnd,
                                Delegate<AssetProcessType>::FromCallable([&](AssetProcessType s) {
                                    if (s == AssetProcessType::InitAssetPackage)
                                        patchAfterSetUp = LocalSaveManager::Instance().common_PatchAlready.GetValue();
                                }));
    client.LoadStartScene();
    ASSERT_TRUE(client.RunUntil(&E2EClient::GameStarted));
    EXPECT_EQ(client.Count("【清理沙盒】"), 1u);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(LocalSaveManager::Instance().common_Version.GetValue(), "1.1.0");
    // This fails both for a flag that is still true and for an event that never arrived.
    EXPECT_EQ(patchAfterSetUp, std::optional<bool>(false));
}

TEST(StartupGate, FailedLoadsStillEndThePreloadAndAFailingScriptIsRetriedThenPrompted) {
    // The faulty fixture's package has a missing proto text, a missing table text and a script
    // module that fails.
    E2EClient client(BuildDir() / "e2e-fixtures" / "faulty");
    client.server.SetStrategyAnswer(client.Answer(0));
    int scriptBegins = 0;
    client.Start();
    CSEventManager::AddListener(CSEventType::OnAssetProcessBegin,
                                Delegate<AssetProcessType>::FromCallable([&](AssetProcessType s) {
                                    if (s == AssetProcessType::RequireLuas) ++scriptBegins;
                                }));
    ASSERT_TRUE(client.RunUntil(&PromptBoxPanel::IsOpened));
    EXPECT_EQ(client.Count("【完成预加载】"), 1u) << "loads that fail still count as done";
    EXPECT_GE(client.Count("加载资源失败：Proto/Missing.proto"), 1u);
    EXPECT_GE(client.Count("加载资源失败：Json/Language.json"), 1u) << "a table text the package lacks";
    // The first try and one retry; each of them names the broken module once, which gives the two
    // log lines below.
    EXPECT_EQ(scriptBegins, 2);
    EXPECT_EQ(client.Count("【依赖Lua失败】Lua/Broken.lua.txt"), 2u) << "the failing module is named";
    EXPECT_EQ(client.Count("【超过重试次数】RequireLuas"), 1u);
    EXPECT_FALSE(E2EClient::GameStarted());
    // The faulty fixture's scripts would print their own prefix, so the sample's constant cannot
    // be used for this count.
    EXPECT_EQ(client.Count("[faulty] LuaStart"), 0u);
}

TEST(StartupGate, AProtoTextThatCannotBeDecryptedGivesItsLoadBack) {
    E2EClient client(BuildDir() / "e2e-fixtures" / "faulty");
    client.server.SetStrategyAnswer(client.Answer(0));
    client.Start();
    // The preload has to be over before the cache is examined, or a load still under way could be
    // taken for a leftover.
    ASSERT_TRUE(client.RunUntil([&] { return client.Count("【完成预加载】") > 0; }));
    EXPECT_GE(client.Count("加载资源失败：Plain/Bad.proto"), 1u) << "a plain text where a sealed one belongs";
    auto& protos = KDV::Asset::AssetManager::Proto().GetAssets();
    auto entry = protos.find("Plain/Bad.proto");
    // Two outcomes are accepted: the entry is gone, or it stays without a handle.
    EXPECT_TRUE(entry == protos.end() || !entry->second->handle) << "no entry keeps the load";
    // Loading it again, three times over, leaves no load behind.
    auto package = platform::bundles::BundleSystem::GetDefaultPackage();
    ASSERT_NE(package, nullptr);
    // Taken after the preload, so that loads held for good reason count equally before and after
    // the loop.
    const int live = package->LiveHandleCount();
    const size_t failures = client.Count("加载资源失败：Plain/Bad.proto");
    for (int i = 0; i < 3; ++i) {
        GameGlobal::Instance()->StartRoutine(
            AssetProcess::Instance()->impl->DoLoadAssets({{KDV::Asset::AssetType::Proto, {"Plain/Bad.proto"}}}, false));
        // The routine needs frames to finish its failed load before the next one is started.
        client.RunFrames(3);
    }
    // Three more failures prove that each pass really tried the load; without this, an unchanged
    // handle count could mean that nothing ran.
    EXPECT_EQ(client.Count("加载资源失败：Plain/Bad.proto"), failures + 3);
    EXPECT_EQ(package->LiveHandleCount(), live);
}

TEST(StartupGate, ProductionServerSilencesTheLoggerButStillWritesTheConfigurationLines) {
    E2EClient client;
    client.SetConfig("policyUrlType", 101);
    client.server.SetStrategyAnswer(client.Answer(0));
    client.Start();
    client.RunFrames(2);
    EXPECT_EQ(Debuger::GetLogLevel(), 0);
    EXPECT_TRUE(platform::device::DebugConsole::IsHiddenTriggerMode());
    // These lines must be found although the log level is already 0.
    for (const char* line : {"--使用已加密Lua脚本--", "--分包类型：Large--", "--未跳过热更新--", "--未开启内网模式--",
                             "--屏幕尺寸 width:1920 height:1080 safeWidth:1920 safeHeight:1080"})
        EXPECT_EQ(client.Count(line), 1u) << line;
    EXPECT_EQ(platform::engine::Engine::Current().application().targetFrameRate, 45);
    EXPECT_EQ(platform::engine::Engine::Current().screen().sleepTimeout, platform::engine::ScreenState::NeverSleep);
}

TEST(StartupGate, AStrategyServerThatNeverAnswersFailsTheQueryAfterSixtySeconds) {
    E2EClient client;
    // A strategy endpoint that holds every answer until the test ends.
    httplib::Server silent;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    silent.Get("/strategy", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate covers a release that comes before the wait begins as well as spurious
        // wake-ups. The ten seconds are real time, unlike the client's clock below, and keep a
        // handler from waiting for ever.
        released.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
        res.set_content("{}", "application/json");
    });
    silent.set_keep_alive_max_count(1);  // no idle connection holds up the stop
    // Binding before the thread starts makes the port known here, where the addresses are built
    // from it.
    const int port = silent.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { silent.listen_after_bind(); });
    client.MakeEngine();
    double now = 0;
    // The engine reads this variable as its real clock, so a minute can pass in the test without
    // anyone waiting for it.
    client.engine->SetRealClock([&now] { return now; });
    std::map<KDV::Asset::PolicyUrlType, std::string> urls;
    // Each kind of strategy address leads to the silent server, so the one the configuration
    // selects does not matter.
    for (int kind : {0, 1, 2, 100, 101})
        urls[static_cast<KDV::Asset::PolicyUrlType>(kind)] = "http://127.0.0.1:" + std::to_string(port);
    KDV::Asset::PolicyUtil::SetpolicyUrls(urls);
    client.LoadStartScene();
    // 590 steps of 0.1 s bring the clock to 59 s, with one frame after each step so that the
    // client notices the time.
    for (int i = 0; i < 59 * 10; ++i) {  // 59 s of real time in tenths
        now += 0.1;
        client.RunFrames(1);
    }
    EXPECT_EQ(client.Count("【获取策略配置失败】"), 0u) << "still waiting before the time-out";
    // The condition moves the clock itself on each call. A plain expectation is used because a
    // fatal one would return past the shutdown below, and destroying a thread that was not joined
    // ends the program.
    EXPECT_TRUE(client.RunUntil([&] {
        now += 0.1;
        return client.Count("【获取策略配置失败】") > 0;
    }));
    // The query starts a little after zero and the clock moves in tenths, so the failure is
    // allowed up to 1.5 s beyond the minute.
    EXPECT_LE(now, 61.5);
    {
        // The flag is changed under the mutex the handler waits with, so the change cannot slip
        // between its check and its wait.
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    released.notify_all();
    // Locals are destroyed in reverse order, so the client would outlive the clock variable its
    // engine refers to. Dropping the engine here ends that use while the variable still exists.
    client.engine.reset();
    // Stopping the server makes the listening call return, which lets the join finish; the handler
    // was released before, so it does not hold this up.
    silent.stop();
    serving.join();
}
