// The patch manager's rules, its sequential patch run and the location registry, over real
// downloads from the loopback resource host.
#include <gtest/gtest.h>

#include "RemoteSupport.h"
#include "assets/AssetBindings_lua.h"
#include "assets/AssetConfigScriptableObject.h"
#include "assets/AssetHelper.h"
#include "assets/GameGlobal.h"
#include "assets/patch/PatchManager.h"
#include "assets/patch/PolicyUtil.h"
#include "core/LogPointSink.h"
#include "core/PromptBoxService.h"
#include "core/events/CSEventManager.h"
#include "core/prefs/LocalSaveManager.h"
#include "platform/script/LuaCall.h"
#include "platform/script/ScriptEnv.h"

using namespace kdvtest;
using KDV::Asset::AssetType;
using KDV::Asset::PatchDownloadResult;
using KDV::Asset::PatchManager;
using KDV::Asset::PolicyUrlType;

namespace {

// The callbacks deliver plain ints, so expected values are converted before they are compared.
int R(PatchDownloadResult r) { return static_cast<int>(r); }

// Adds the patch manager's surroundings to the remote package: recorded log points, recorded
// prompts, a configuration and a free-space setting. The manager, the saved values and the global
// root are shared by the whole process, so they are reset both before and after each test.
struct PatchFixture : RemoteFixture {
    std::shared_ptr<RecordingLogPointSink> points = std::make_shared<RecordingLogPointSink>();
    RecordingPromptBoxService prompts;

    PatchFixture() {
        PatchManager::ResetForTests();
        LocalSaveManager::ResetForTests();
        GameGlobal::ResetForTests();
        KDV::Asset::PolicyUtil::ResetSources();
        SetServer(PolicyUrlType::Prod_HW);
        SetPatchType(KDV::Asset::PatchType::Small);
        LogPointSink::Set(points);
        PromptBoxService::Register(&prompts);
        // The same host is given for both addresses, so its request count covers downloads made
        // through either one.
        OpenPackage(mainHost->baseUrl(), mainHost->baseUrl());
    }
    // The prompt service was registered by address and is a member, so it has to be unregistered
    // here: the body of a destructor runs before the members are destroyed.
    ~PatchFixture() {
        PromptBoxService::Unregister(&prompts);
        LogPointSink::Set(nullptr);
        KDV::Asset::AssetHelper::SetAssetConfigForTests(nullptr);
        KDV::Asset::PolicyUtil::ResetSources();
        PatchManager::ResetForTests();
        GameGlobal::ResetForTests();
        LocalSaveManager::ResetForTests();
    }
    // The configuration asset the build ships: the server table's kind and the patch type.
    static KDV::Asset::AssetConfigScriptableObject& Config() {
        // The configuration is made on first use and then shared, so SetServer and SetPatchType
        // change the same object and a test can switch either one halfway through. The destructor
        // clears it, so the next fixture starts with a new one.
        if (!KDV::Asset::AssetHelper::assetConfig)
            KDV::Asset::AssetHelper::SetAssetConfigForTests(
                std::make_shared<KDV::Asset::AssetConfigScriptableObject>());
        return *KDV::Asset::AssetHelper::assetConfig;
    }
    static void SetServer(PolicyUrlType type) { Config().policyUrlType = static_cast<int>(type); }
    static void SetPatchType(KDV::Asset::PatchType type) { Config().patchType = static_cast<int>(type); }
    // Reads the stored flag, not the manager's own state, so a test can tell whether an answer was
    // also saved.
    bool Saved() { return LocalSaveManager::Instance().common_PatchAlready.GetValue(); }
    // The device counts in bytes: FreeMb(100) sets 104857600.
    void FreeMb(int64_t mb) { engine->device().freeDiskBytes = mb * 1048576; }
};

// Collects what one DownloadPatch call reports. Both callbacks capture `this`, so the object must
// stay in place and outlive the run. lastSpeed starts at -1, which lets a test tell a reported
// speed of 0 from no report at all.
struct PatchRun {
    std::vector<int> results;
    std::vector<std::array<int64_t, 2>> progress;
    float lastSpeed = -1;
    PatchManager::ResultCallback Result() {
        return [this](int r) { results.push_back(r); };
    }
    PatchManager::ProgressCallback Progress() {
        return [this](int64_t current, int64_t total, float speed) {
            progress.push_back({current, total});
            lastSpeed = speed;
        };
    }
};

}  // namespace

TEST(PatchManagerRules, CategoriesPresentByPatchTypeServerAndSavedFlag) {
    PatchFixture f;
    auto& manager = PatchManager::Instance();
    struct Case {
        AssetType type;
        bool domestic;
        bool overseas;
    };
    // Expected answers for the Small type while nothing is saved: the first flag is for Prod_GN,
    // the second for Sand_HW. Audio is the one row where the two differ.
    for (const Case c : {Case{AssetType::None, false, false}, Case{AssetType::UI_Sprite, false, false},
                         Case{AssetType::Prefab, false, false}, Case{AssetType::Audio, false, true},
                         Case{AssetType::Lua, true, true}, Case{AssetType::Json, true, true},
                         Case{AssetType::UI_Panel, true, true}, Case{AssetType::Material, true, true}}) {
        f.SetServer(PolicyUrlType::Prod_GN);
        EXPECT_EQ(manager.IsPatchAlready(c.type), c.domestic) << static_cast<int>(c.type);
        f.SetServer(PolicyUrlType::Sand_HW);
        EXPECT_EQ(manager.IsPatchAlready(c.type), c.overseas) << static_cast<int>(c.type);
    }
    EXPECT_EQ(manager.GetCheckCompletenessTags(), (std::vector<std::string>{"buildin"}));

    // With Micro, both questions are answered no even after SetPatchAlready. The mark itself is
    // kept: once the type is Small again, the categories refused at first are present without a
    // second call.
    f.SetPatchType(KDV::Asset::PatchType::Micro);
    manager.SetPatchAlready();
    EXPECT_FALSE(manager.IsPatchAlready(AssetType::Lua));
    EXPECT_FALSE(manager.IsPatchAlready(AssetType::None));

    f.SetPatchType(KDV::Asset::PatchType::Small);
    for (AssetType t : {AssetType::None, AssetType::Audio, AssetType::Prefab}) EXPECT_TRUE(manager.IsPatchAlready(t));
    // The "patch" tag joins the completeness check once the patch is present. Adding it to the
    // manager's own list instead of a copy would change buildinTags, which the next line rules
    // out.
    EXPECT_EQ(manager.GetCheckCompletenessTags(), (std::vector<std::string>{"buildin", "patch"}));
    EXPECT_EQ(manager.buildinTags(), (std::vector<std::string>{"buildin"}));  // the answer was a copy
}

TEST(PatchManagerRules, LargeStoresTheFlagOnTheFirstQuestion) {
    PatchFixture f;
    f.SetPatchType(KDV::Asset::PatchType::Large);
    auto& manager = PatchManager::Instance();
    // This has to come before any question to the manager, because with Large the question itself
    // stores the flag.
    EXPECT_FALSE(f.Saved());
    EXPECT_TRUE(manager.IsPatchAlready(AssetType::Prefab));
    EXPECT_TRUE(f.Saved());
    EXPECT_TRUE(manager.isAlreadySetted);
    EXPECT_EQ(manager.GetCheckCompletenessTags(), (std::vector<std::string>{"buildin", "patch"}));
    PatchRun run;
    // The answer comes inside the call, with no frame run: a single NoDownload and no request to
    // the host.
    manager.DownloadPatch(run.Result(), run.Progress(), 3, 1);
    EXPECT_EQ(run.results, std::vector<int>{R(PatchDownloadResult::NoDownload)});
    EXPECT_EQ(f.Requests(*f.mainHost), 0);
}

TEST(PatchManagerRun, AnswersDownloadingThenCompletedWithTheFinalProgress) {
    PatchFixture f;
    auto& manager = PatchManager::Instance();
    // The whole patch is these three bundles. The map and shared bundles, which other tests fetch
    // by location, are not part of the sum.
    const int64_t total = f.Bundle("p1").fileSize + f.Bundle("p2").fileSize + f.Bundle("p3").fileSize;
    EXPECT_EQ(manager.GetTotalDownloadBytes(), total);
    PatchRun run;
    // Downloading is answered before the call returns; the end of the run comes only with later
    // frames. The third argument becomes downloadingMaxNumber.
    manager.DownloadPatch(run.Result(), run.Progress(), 2, 1);
    EXPECT_EQ(run.results, std::vector<int>{R(PatchDownloadResult::Downloading)});
    EXPECT_EQ(manager.downloadingMaxNumber, 2);
    // A second call while running changes nothing.
    PatchRun ignored;
    // The run in progress keeps its own callbacks: this caller gets no answer, and the first one
    // still receives the end below.
    manager.DownloadPatch(ignored.Result(), ignored.Progress(), 3, 1);
    EXPECT_TRUE(ignored.results.empty());
    ASSERT_TRUE(PumpUntil(f, [&] { return run.results.size() == 2; }));
    EXPECT_EQ(run.results.back(), R(PatchDownloadResult::Completed));
    ASSERT_FALSE(run.progress.empty());
    // The last report has to reach the full total with a speed of 0, so a progress bar ends full
    // and shows no leftover speed.
    EXPECT_EQ(run.progress.back(), (std::array<int64_t, 2>{total, total}));
    EXPECT_EQ(run.lastSpeed, 0);
    EXPECT_TRUE(f.Saved());
    EXPECT_TRUE(manager.IsPatchAlready(AssetType::Prefab));
    EXPECT_FALSE(manager.isPatchDownloading);
    EXPECT_EQ(f.points->Count("Event_DownLoadPatchBegin"), 1u);
    EXPECT_EQ(f.points->Count("Event_DownLoadPatchOK"), 1u);
    // Completed also means that each bundle is in the sandbox and verified, not just that its
    // bytes arrived.
    for (const char* name : {"p1", "p2", "p3"}) EXPECT_TRUE(f.package->sandbox().IsVerified(f.Bundle(name)));

    // Present now: NoDownload once, nothing started.
    PatchRun again;
    manager.DownloadPatch(again.Result(), again.Progress(), 3, 1);
    EXPECT_EQ(again.results, std::vector<int>{R(PatchDownloadResult::NoDownload)});
}

TEST(PatchManagerRun, CompletesWithoutAProgressCallback) {
    PatchFixture f;
    std::vector<int> results;
    PatchManager::Instance().DownloadPatch([&](int r) { results.push_back(r); }, nullptr, 3, 1);
    // Two results are waited for because the first is Downloading, given at the start.
    ASSERT_TRUE(PumpUntil(f, [&] { return results.size() == 2; }));
    EXPECT_EQ(results.back(), R(PatchDownloadResult::Completed));
    // And without any callback at all.
    LocalSaveManager::Instance().common_PatchAlready.SetValue(false);
    PatchManager::Instance().downloadDoneAssetTypes.clear();
    PatchManager::Instance().DownloadPatch(nullptr, nullptr, 3, 1);
    EXPECT_TRUE(PumpUntil(f, [&] { return !PatchManager::Instance().isPatchDownloading; }));
}

TEST(PatchManagerRun, FailedRunEndsAndARestartNeverReportsPastTheTotal) {
    PatchFixture f;
    auto& manager = PatchManager::Instance();
    const auto& p3 = f.Bundle("p3");
    // Only p3 fails. With one download at a time, the run can still store other bundles before it
    // ends, and that is what makes the second total smaller.
    f.mainHost->SetFault(p3.fileName, ResourceHost::Fault::Status, -1, 503);
    std::vector<std::string> contents;
    // Kept in a variable because the same delegate is needed to remove the listener. It writes to
    // the local `contents`, so it must be gone before the test returns.
    auto listener = Delegate<std::string>::FromCallable([&](std::string text) { contents.push_back(text); });
    CSEventManager::AddListener(CSEventType::OnPreLoginContent, listener);
    PatchRun first;
    manager.DownloadPatch(first.Result(), first.Progress(), 1, 0);
    ASSERT_TRUE(PumpUntil(f, [&] { return first.results.size() == 2; }));
    EXPECT_EQ(first.results.back(), R(PatchDownloadResult::Failed));
    // A failed run is over: the running mark is cleared and nothing is saved, so a new call can
    // start. A pause for free space, by contrast, keeps the mark.
    EXPECT_FALSE(manager.isPatchDownloading);
    EXPECT_FALSE(f.Saved());
    EXPECT_EQ(f.points->Count("Event_DownLoadPatchError"), 1u);
    ASSERT_FALSE(contents.empty());

    f.mainHost->ClearFaults();
    PatchRun second;
    manager.DownloadPatch(second.Result(), second.Progress(), 1, 0);
    ASSERT_TRUE(PumpUntil(f, [&] { return second.results.size() == 2; }));
    EXPECT_EQ(second.results.back(), R(PatchDownloadResult::Completed));
    // The total is the second run's own. Bytes stored by the first run count neither in it nor in
    // the current value; counting them in the current value alone would push progress past the
    // total.
    const int64_t total = second.progress.back()[1];
    EXPECT_LT(total, f.Bundle("p1").fileSize + f.Bundle("p2").fileSize + p3.fileSize);  // only what was left
    for (const auto& [current, all] : second.progress) EXPECT_LE(current, all);
    EXPECT_EQ(second.progress.back()[0], total);
    CSEventManager::RemoveListener(CSEventType::OnPreLoginContent, listener);
}

TEST(PatchManagerRun, OutOfFreeSpacePausesPromptsOnceAndTheButtonResumes) {
    PatchFixture f;
    // 100 MB is too little for the patch to start, although the bundles themselves are small test
    // files.
    f.FreeMb(100);
    auto& manager = PatchManager::Instance();
    PatchRun run;
    manager.DownloadPatch(run.Result(), run.Progress(), 1, 0);
    ASSERT_TRUE(PumpUntil(f, [&] { return run.results.size() == 2; }));
    EXPECT_EQ(run.results.back(), R(PatchDownloadResult::OutOfFreeSpace));
    // The run is paused, not ended: it still counts as downloading, and the prompt's single button
    // decides how it goes on.
    EXPECT_TRUE(manager.isPatchDownloading);
    ASSERT_EQ(f.prompts.requests().size(), 1u);
    EXPECT_FALSE(f.prompts.requests()[0].HasSecondButton());
    EXPECT_EQ(f.points->Count("Event_DownLoadPatchNotEnough"), 1u);
    // Ten more steps while paused must neither reach the host nor start the download again by
    // themselves.
    f.Step(10);
    EXPECT_EQ(f.Requests(*f.mainHost), 0);

    // The space has to be raised before the press, because the button looks at it again.
    // Downloading is then answered inside the press, and the not-enough event stays at one.
    f.FreeMb(5000);
    ASSERT_TRUE(f.prompts.PressButton1());
    EXPECT_EQ(run.results.back(), R(PatchDownloadResult::Downloading));
    ASSERT_TRUE(PumpUntil(f, [&] { return run.results.back() == R(PatchDownloadResult::Completed); }));
    EXPECT_EQ(f.points->Count("Event_DownLoadPatchNotEnough"), 1u);
}

TEST(PatchManagerRun, StillNoSpaceAtTheButtonQuits) {
    PatchFixture f;
    f.FreeMb(10);
    PatchRun run;
    PatchManager::Instance().DownloadPatch(run.Result(), run.Progress(), 1, 0);
    ASSERT_TRUE(PumpUntil(f, [&] { return f.prompts.requests().size() == 1; }));
    // The space is still 10 MB, so the press asks the application to quit. Here that only sets a
    // flag, and the test can go on to read it.
    f.prompts.PressButton1();
    EXPECT_TRUE(f.engine->application().quitRequested);
}

TEST(LocationRegistry, TheNewestRunsOverTheLimitAndItsEndResumesTheWaiting) {
    PatchFixture f;
    auto& manager = PatchManager::Instance();
    // Three downloads may run at once; the test starts "a", "b" and "c" and then adds "d" as the
    // fourth.
    manager.SetMaxLocationDownloader(3);
    // Slowed down so that the first three are still running when the fourth is added. Setting 0
    // later takes the limit off.
    f.mainHost->SetBandwidth(256 * 1024);
    std::map<std::string, int> results;
    auto onResult = [&](const std::string& id, int r) { results[id] = r; };
    // The registry is given pointers to these lists, so they are kept alive until the last result
    // has arrived.
    const std::vector<std::vector<std::string>> lists{
        {"p1/p1.bytes"}, {"p2/p2.bytes"}, {"p3/p3.bytes"}, {"map/map.bytes"}};
    const char* ids[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 3; ++i) manager.DownloadLocations(ids[i], &lists[i], onResult, nullptr, 1, 1);
    f.Step(2);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(manager.locationDownloaderDict.at(ids[i])->isDownloading);
    f.mainHost->SetBandwidth(0);
    manager.DownloadLocations("d", &lists[3], onResult, nullptr, 1, 1);
    // Going over the limit pauses all three earlier downloads, not just the oldest, and does so
    // within the call. They stay registered under their ids.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(manager.locationDownloaderDict.at(ids[i])->isDownloading) << ids[i];
    EXPECT_TRUE(manager.locationDownloaderDict.at("d")->isDownloading);
    ASSERT_TRUE(PumpUntil(f, [&] { return results.count("d") != 0; }));
    EXPECT_EQ(results["d"], R(PatchDownloadResult::Completed));
    // The end of "d" resumes the three waiting ones without any call from the test; they then
    // finish and leave the registry empty.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(manager.locationDownloaderDict.at(ids[i])->isDownloading) << ids[i];
    ASSERT_TRUE(PumpUntil(f, [&] { return results.size() == 4; }));
    for (const auto& [id, r] : results) EXPECT_EQ(r, R(PatchDownloadResult::Completed)) << id;
    EXPECT_TRUE(manager.locationDownloaderList.empty());
    EXPECT_TRUE(manager.IsLocationsExist(&lists[3]));
    EXPECT_TRUE(manager.IsLocationExist("shared/shared.bytes"));  // came as a dependency
}

TEST(LocationRegistry, SameIdResumesEmptyIdFollowsTheListAndPresentAssetsAnswerAtOnce) {
    PatchFixture f;
    auto& manager = PatchManager::Instance();
    // Slow enough that the download is still unfinished when it is paused and resumed below.
    f.mainHost->SetBandwidth(128 * 1024);
    std::vector<std::pair<std::string, int>> results;
    auto onResult = [&](const std::string& id, int r) { results.emplace_back(id, r); };
    const std::vector<std::string> list{"p1/p1.bytes"};
    manager.DownloadLocations("", &list, onResult, nullptr, 1, 1);
    EXPECT_TRUE(results.empty());  // the run reports later
    ASSERT_EQ(manager.locationDownloaderList.size(), 1u);
    const std::string id = manager.locationDownloaderList[0]->id;
    // An empty id is replaced by the address of the list, written as a decimal number. The same
    // vector must therefore be passed again to reach the same entry; an equal copy would count as
    // another download.
    EXPECT_EQ(id, std::to_string(reinterpret_cast<uintptr_t>(&list)));
    // Pausing keeps the entry and only stops it, so the next call with this list resumes it. A
    // resume answers Downloading at once, whereas the first start answered nothing.
    manager.PauseDownloadLocations(id);
    EXPECT_FALSE(manager.locationDownloaderList[0]->isDownloading);
    manager.DownloadLocations("", &list, onResult, nullptr, 1, 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (std::pair<std::string, int>{id, R(PatchDownloadResult::Downloading)}));
    EXPECT_TRUE(manager.locationDownloaderList[0]->isDownloading);
    f.mainHost->SetBandwidth(0);
    ASSERT_TRUE(PumpUntil(f, [&] { return results.size() == 2; }));
    EXPECT_EQ(results[1].second, R(PatchDownloadResult::Completed));

    // The id is new but the assets are already there, so NoDownload is answered at once under the
    // new id.
    manager.DownloadLocations("x", &list, onResult, nullptr, 1, 1);
    EXPECT_EQ(results.back(), (std::pair<std::string, int>{"x", R(PatchDownloadResult::NoDownload)}));
    const size_t before = results.size();
    // Without a list there is nothing to download or to take an id from: the call leaves a log
    // line and the callback is not called.
    manager.DownloadLocations("y", nullptr, onResult, nullptr, 1, 1);
    EXPECT_EQ(results.size(), before);
    EXPECT_TRUE(f.log.Contains("【下载Locations失败】资源地址为空"));
    manager.ResumeDownloadLocations("");
    EXPECT_TRUE(f.log.Contains("【恢复下载Locations失败】Id空"));
    manager.PauseDownloadLocations("nobody");  // nothing happens
}

TEST(LocationRegistry, ScriptsDownloadByTheirOwnListAndReadTheRules) {
    PatchFixture f;
    platform::script::ScriptEnv env;
    // Bound as well because the script passes AssetType values to the manager.
    KDV::Asset::BindAssetManager(env);  // AssetType
    KDV::Asset::BindPatchManager(env);
    f.mainHost->SetBandwidth(128 * 1024);
    // manager, results and list are Lua globals because the later chunks read them. No frame runs
    // while the script does, so the pause and the resume both meet a download that has not
    // finished.
    env.DoString(R"(
        local PM = KDV.Asset.PatchManager
        manager = PM.Instance()
        assert(PM.IsSmallPatch() and not PM.IsLargePatch() and not PM.IsMicroPatch())
        assert(manager.IsQuiet == true and manager.buildinTags[1] == "buildin")
        assert(manager:IsPatchAlready(KDV.Asset.AssetType.Lua) and not manager:IsPatchAlready(KDV.Asset.AssetType.Prefab))
        local tags = manager:GetCheckCompletenessTags()
        assert(#tags == 1 and tags[1] == "buildin")
        results = {}
        list = {"p1/p1.bytes"}
        assert(not manager:IsLocationsExist(list) and not manager:IsLocationExist("p1/p1.bytes"))
        local function onResult(id, r) results[#results + 1] = id .. "=" .. r end
        manager:DownloadLocations("", list, onResult, nil, 1, 1)
        manager:PauseAllDownloadLocations()
        manager:DownloadLocations("", list, onResult, nil, 1, 1)  -- the same table: the same id, resumed
        manager:DownloadLocations("y", nil, onResult, nil, 1, 1)  -- no list: a log line, no answer
    )",
                 "patch");
    auto& manager = PatchManager::Instance();
    ASSERT_EQ(manager.locationDownloaderList.size(), 1u);
    const std::string id = manager.locationDownloaderList[0]->id;
    // Joins the script's results table into one text. The chunk is run at each call, so the wait
    // below sees new entries.
    auto results = [&] {
        return platform::script::Call<std::string>(env.LoadString("return table.concat(results, ',')", "r"));
    };
    // 3 is Downloading and 1 is Completed. Of the three calls only the resume has answered so far:
    // the first start reports later, and the call without a list does not report.
    EXPECT_EQ(results(), id + "=3");
    EXPECT_TRUE(f.log.Contains("【下载Locations失败】资源地址为空"));
    f.mainHost->SetBandwidth(0);
    ASSERT_TRUE(PumpUntil(f, [&] { return results() == id + "=3," + id + "=1"; })) << results();
    env.DoString("assert(manager:IsLocationsExist(list) and manager:IsLocationExist('p1/p1.bytes'))", "after");
}

TEST(LocationRegistry, OutOfFreeSpaceOnlyOnceTheGameRuns) {
    PatchFixture f;
    auto& manager = PatchManager::Instance();
    // 50 MB stays set for the whole test, so the two different outcomes come from IsGameStarted
    // alone.
    f.FreeMb(50);
    std::vector<int> results;
    const std::vector<std::string> list{"p2/p2.bytes"};
    GameGlobal::Instance()->IsGameStarted = true;
    manager.DownloadLocations(
        "z", &list, [&](const std::string&, int r) { results.push_back(r); }, nullptr, 1, 1);
    // While the game runs, the lack of space is answered inside the call.
    EXPECT_EQ(results, std::vector<int>{R(PatchDownloadResult::OutOfFreeSpace)});
    GameGlobal::Instance()->IsGameStarted = false;
    // The same id starts afresh after the refusal. Resuming a kept entry would answer Downloading
    // first, and the second result would then not be Completed.
    manager.DownloadLocations(
        "z", &list, [&](const std::string&, int r) { results.push_back(r); }, nullptr, 1, 1);
    ASSERT_TRUE(PumpUntil(f, [&] { return results.size() == 2; }));
    EXPECT_EQ(results.back(), R(PatchDownloadResult::Completed));
}

TEST(PatchDownloaderRecord, MissingLoadListIsDoneWithNoDownload) {
    PatchFixture f;
    // Uses a record directly, without the manager, and names a load list the package cannot
    // supply.
    auto record = std::make_shared<KDV::Asset::PatchDownloader>(KDV::Asset::PatchDownloaderType::Locations,
                                                                AssetType::None, "Load/Extra_Download.asset");
    std::vector<int> results;
    // The record's download is a routine that moves on only with frames, so the global root has to
    // run it while the test pumps. Its callback takes three values, of which only the result code
    // is kept.
    GameGlobal::Instance()->StartRoutine(
        record->DownloadPatch([&](int r, int64_t, const std::string&) { results.push_back(r); }, nullptr));
    ASSERT_TRUE(PumpUntil(f, [&] { return !results.empty(); }));
    // A load list that cannot be read counts as nothing to download: the record is done and leaves
    // a log line instead of answering Failed.
    EXPECT_EQ(results, std::vector<int>{R(PatchDownloadResult::NoDownload)});
    EXPECT_TRUE(record->isDone());
    EXPECT_TRUE(f.log.Contains("【获取Download清单失败】分包：Load/Extra_Download.asset"));
}
