// The asset process's roads through a scripted remote side (version, manifest, downloaders
// and the optional sub-package), with the real strategy server, package, caches and scripts.
#include <gtest/gtest.h>

#include "E2ESupport.h"
#include "assets/process/AssetProcess.h"
#include "assets/process/AssetProcessImpl.h"
#include "assets/process/AssetProcessServices.h"
#include "core/DebugUtils.h"
#include "core/PromptBoxService.h"
#include "core/events/CSEventManager.h"
#include "core/prefs/LocalSaveManager.h"
#include "platform/uikit/Text.h"
#include "ui/panels/PromptBoxPanel.h"

using namespace kdvtest;
using namespace KDV::Asset;

namespace {

// Drives the client's asset process to the start of the game, or to the prompt that stops it, with
// the package operations, the downloader and the sub-package answered by scripted objects.
// RoadFixture installs ScriptedServices as the shared services; a test fills in the strategy
// answer and the script's fields, loads the start scene and steps frames until a condition holds.
// The process calls the script on its way, and the script records what it was asked for. Those
// records are then checked together with the begin events, the log, the telemetry and the prompt
// text.
struct ScriptedOperation : AssetPackageOperation {
    bool ok = true;
    std::string version;
    bool isDone() const override { return true; }
    bool Succeeded() const override { return ok; }
    std::string Error() const override { return ok ? "" : "scripted failure"; }
    std::string PackageVersion() const override { return version; }
    bool FoundNewManifest() const override { return true; }
};

// Fetches its files over two polls once begun, reporting progress each time.
struct ScriptedDownloader : AssetPackageDownloader {
    int count = 0;
    int64_t bytes = 0;
    bool ok = true;
    // Stays false while the downloader merely exists, so a test can tell a created download from a
    // started one.
    bool begun = false;
    int polls = 0;
    ErrorHandler onError;
    ProgressHandler onProgress;
    int TotalDownloadCount() const override { return count; }
    int64_t TotalDownloadBytes() const override { return bytes; }
    void SetErrorHandler(ErrorHandler h) override { onError = std::move(h); }
    void SetProgressHandler(ProgressHandler h) override { onProgress = std::move(h); }
    void BeginDownload() override { begun = true; }
    // The interface makes this const, yet each call moves the script one step, hence the cast; the
    // objects come from make_shared as non-const. With 2 files and 3145728 bytes the first poll
    // reports 1 file and 1572864 bytes and returns false, the second reports everything and
    // returns true. Later polls stay true without reporting again.
    bool isDone() const override {
        auto* self = const_cast<ScriptedDownloader*>(this);
        // Polls made before BeginDownload do not advance the script.
        if (!begun) return false;
        if (polls == 0 && onProgress) self->onProgress(count, count / 2, bytes, bytes / 2);
        if (polls == 1 && onProgress) self->onProgress(count, count, bytes, bytes);
        if (polls == 1 && !ok && onError) self->onError("ui_0000000000000000.bundle", "scripted failure");
        return ++self->polls > 1;
    }
    bool Succeeded() const override { return ok; }
    std::string Error() const override { return ok ? "" : "scripted failure"; }
};

struct ScriptedServices : AssetProcessServices {
    // The version a package version request finds. It is separate from the resource version in the
    // strategy answer, so tests can tell which of the two goes where.
    std::string versionFound = "1.0.0";
    std::vector<std::string> manifestVersions;
    int downloadFiles = 0;
    int64_t downloadBytes = 0;
    // Shared with the process, so a test can still look at a downloader after the process has let
    // go of it.
    std::vector<std::shared_ptr<ScriptedDownloader>> downloaders;
    // Sub-package present and quiet by default; the tests about its offer turn both flags off.
    bool patchPresent = true;
    bool quiet = true;
    int64_t patchBytes = 0;
    int patchResult = 1;
    int patchDownloads = 0;

    std::shared_ptr<AssetPackageOperation> UpdatePackageVersion(const std::string&, double) override {
        auto op = std::make_shared<ScriptedOperation>();
        op->version = versionFound;
        return op;
    }
    // Records the version asked for. The returned operation succeeds at once and carries an empty
    // version, since only the version request fills that in.
    std::shared_ptr<AssetPackageOperation> UpdatePackageManifest(const std::string&, const std::string& version,
                                                                 double) override {
        manifestVersions.push_back(version);
        return std::make_shared<ScriptedOperation>();
    }
    std::shared_ptr<AssetPackageDownloader> CreateResourceDownloader(const std::string&,
                                                                     const std::vector<std::string>&, int,
                                                                     int) override {
        // The sizes are copied when the downloader is made, so downloadFiles and downloadBytes
        // must be set before the process gets here.
        auto d = std::make_shared<ScriptedDownloader>();
        d->count = downloadFiles;
        d->bytes = downloadBytes;
        downloaders.push_back(d);
        return d;
    }
    bool IsPatchAlready() override { return patchPresent; }
    bool IsQuiet() override { return quiet; }
    int64_t GetTotalDownloadBytes() override { return patchBytes; }
    void SetPatchAlready() override { patchPresent = true; }
    // Calls back twice before returning: first the downloading state, then the final result. The
    // caller therefore gets its answer while still inside this call, not in a later frame.
    void DownloadPatch(std::function<void(int)> result, int, int) override {
        ++patchDownloads;
        result(3);  // Downloading
        result(patchResult);
    }
};

// Owns the client and the script of one test and collects the events raised on the road. The
// services are installed before a test makes the engine and withdrawn in the destructor body,
// which runs before the client member is destroyed.
struct RoadFixture {
    E2EClient client;
    std::shared_ptr<ScriptedServices> services = std::make_shared<ScriptedServices>();
    std::vector<AssetProcessType> begins;
    int versionChanged = 0;

    RoadFixture() { AssetProcessServices::Set(services); }
    ~RoadFixture() { AssetProcessServices::Set(nullptr); }
    // Listens before the scene is loaded, so the first begin event is not missed. Tests that must
    // set preferences or switches do these three steps themselves and put their settings before
    // the scene load.
    void Start() {
        client.MakeEngine();
        Listen();
        client.LoadStartScene();
    }
    void Listen() {
        CSEventManager::AddListener(
            CSEventType::OnAssetProcessBegin,
            Delegate<AssetProcessType>::FromCallable([this](AssetProcessType s) { begins.push_back(s); }));
        CSEventManager::AddListener(CSEventType::OnPreLoginVersionChanged,
                                    Delegate<>::FromCallable([this] { ++versionChanged; }));
    }
    // Records arrive over real HTTP, so this steps frames until one shows up and gives up after
    // RunUntil's default 30 seconds. The quotes in the search keep a name from matching inside a
    // longer one.
    bool TelemetryHas(const std::string& eventType) {
        return client.RunUntil([&] {
            for (const auto& record : client.server.logRecords())
                if (record.find("\"" + eventType + "\"") != std::string::npos) return true;
            return false;
        });
    }
    // Gives an empty string when there is no panel or no text, so comparing before a box has
    // opened simply fails to match.
    std::string PromptText() const {
        auto* box = PromptBoxPanel::panel.Get();
        return box && box->contentText ? box->contentText->text() : std::string();
    }
};

using T = AssetProcessType;

// A 5 MiB download on a device with 15 MiB free (5 + 10 is not below 15).
void StartShortOfSpace(RoadFixture& f) {
    f.client.server.SetStrategyAnswer(f.client.Answer(1, "1.00.05"));
    f.services->downloadFiles = 1;
    f.services->downloadBytes = 5242880;
    f.Start();
    f.client.RunFrames(2);
    // The query is static and outlives the fixture, so the tests using this helper clear it with
    // nullptr at their end. Its unit is MiB, unlike downloadBytes.
    AssetProcessImpl::SetFreeSpaceQuery([] { return 15; });
}

}  // namespace

TEST(AssetProcessRoads, UpdateRoadFetchesTheChangedBundlesAndSavesTheNewVersion) {
    RoadFixture f;
    f.client.server.SetStrategyAnswer(f.client.Answer(1, "1.00.05"));
    f.services->downloadFiles = 2;
    f.services->downloadBytes = 3 * 1048576;
    f.Start();
    ASSERT_TRUE(f.client.RunUntil(&E2EClient::GameStarted));
    const std::vector<T> road = {T::GetPolicy, T::InitAssetPackage, T::UpdateStaticVersion, T::UpdatePatchManifest,
                                 T::Download,  T::PreLoad,          T::RequireLuas};
    // Guards the iterator range below. Only the beginning of the road is compared, so states that
    // begin afterwards do not matter.
    ASSERT_GE(f.begins.size(), road.size());
    EXPECT_EQ(std::vector<T>(f.begins.begin(), f.begins.begin() + road.size()), road);
    // The manifest is asked for with the version found by the package, while the saved version
    // checked next is the one from the strategy answer.
    EXPECT_EQ(f.services->manifestVersions, std::vector<std::string>{"1.0.0"});
    EXPECT_EQ(LocalSaveManager::Instance().common_Version.GetValue(), "1.00.05");
    EXPECT_EQ(f.versionChanged, 1);
    EXPECT_EQ(f.client.Count("【下载补丁包信息】数量：2 大小：3.00M"), 1u);
    EXPECT_EQ(f.client.Count("【下载补丁包成功】数量：2 大小：3.00M"), 1u);
    EXPECT_TRUE(f.TelemetryHas("RES_DOWNLOAD_SPEED")) << "more than 1 MiB fetched sends the speed once";
    EXPECT_TRUE(f.TelemetryHas("RES_DOWNLOAD_OK"));
}

TEST(AssetProcessRoads, ForcedUpdateTakesTheUpdateRoadOnceWithTheForcedVersion) {
    RoadFixture f;
    f.client.server.SetStrategyAnswer(f.client.Answer(0));
    f.client.MakeEngine();
    // Both switches are set before the scene loads. The answer has policy 0, and the forced
    // version takes the place of the 1.0.0 that the scripted version request would give.
    DebugUtils::SetForceUpdateAsset(true);
    DebugUtils::SetForceUpdateAssetVersion("V1.2.3");
    f.Listen();
    f.client.LoadStartScene();
    ASSERT_TRUE(f.client.RunUntil(&E2EClient::GameStarted));
    EXPECT_EQ(f.services->manifestVersions, std::vector<std::string>{"V1.2.3"});
    // The switch and its version are cleared once used, so a later pass does not force the update
    // again.
    EXPECT_FALSE(DebugUtils::ForceUpdateAsset());
    EXPECT_EQ(DebugUtils::ForceUpdateAssetVersion(), "");
    EXPECT_EQ(f.client.Count("执行强制热更新 V1.2.3"), 1u);
}

TEST(AssetProcessRoads, DemandedAppUpdateStopsAtItsPromptWhichOpensTheAddressAndQuits) {
    RoadFixture f;
    f.client.server.SetStrategyAnswer(f.client.Answer(3));
    f.Start();
    ASSERT_TRUE(f.client.RunUntil(&PromptBoxPanel::IsOpened));
    EXPECT_EQ(f.PromptText(), "A new version is required. Please update the game.");
    // Further frames show that the process really stands still behind the prompt and does not go
    // on to open the package.
    f.client.RunFrames(30);
    EXPECT_EQ(std::count(f.begins.begin(), f.begins.end(), T::InitAssetPackage), 0);
    PromptBoxPanel::panel->OnConfirmClick();
    EXPECT_EQ(f.client.engine->application().openedUrls, std::vector<std::string>{"http://127.0.0.1:9/update"});
    EXPECT_TRUE(f.client.engine->application().quitRequested);
}

TEST(AssetProcessRoads, RecommendedAppUpdateAsksOncePerOfferedVersionAndCancelContinues) {
    RoadFixture f;
    f.client.server.SetStrategyAnswer(f.client.Answer(2, "1.00.00"));
    f.Start();
    ASSERT_TRUE(f.client.RunUntil(&PromptBoxPanel::IsOpened));
    // This is the offered application version, app_update_app_version in the answer, not the
    // resource version 1.00.00 passed above.
    EXPECT_EQ(LocalSaveManager::Instance().common_RecommendUpdateAppVersion.GetValue(), "1.0.0")
        << "stored before the prompt opens";
    PromptBoxPanel::panel->OnConfirmClick();  // the first button: Cancel
    ASSERT_TRUE(f.client.RunUntil(&E2EClient::GameStarted));
    EXPECT_EQ(std::count(f.begins.begin(), f.begins.end(), T::CheckBundlesCompleteness), 1)
        << "resources not newer: the completeness road";
}

TEST(AssetProcessRoads, SubPackageOfferedToAPlayerOfLevelFiveAndDownloadedOnTheFirstButton) {
    RoadFixture f;
    f.client.server.SetStrategyAnswer(f.client.Answer(0));
    f.services->patchPresent = false;
    f.services->quiet = false;
    f.services->patchBytes = 50000000;
    f.client.MakeEngine();
    // The saved values are initialised before the level is written, and both happen before the
    // scene load so that the process finds level 5 when it decides on the offer.
    LocalSaveManager::Instance().Init();
    LocalSaveManager::Instance().common_CommanderLevel.SetValue(5);
    f.Listen();
    f.client.LoadStartScene();
    ASSERT_TRUE(f.client.RunUntil(&PromptBoxPanel::IsOpened));
    // 50000000 / 1048576 = 47.6837, shown with two decimals.
    EXPECT_NE(f.PromptText().find("47.68M"), std::string::npos) << f.PromptText();
    PromptBoxPanel::panel->OnConfirmClick();
    ASSERT_TRUE(f.client.RunUntil(&E2EClient::GameStarted));
    EXPECT_EQ(f.services->patchDownloads, 1);
    EXPECT_TRUE(f.TelemetryHas("PATCH_DOWNLOAD_CHOOSEDOWNLOADRESULT"));
}

TEST(AssetProcessRoads, SubPackageNotOfferedBelowLevelFive) {
    RoadFixture f;
    f.client.server.SetStrategyAnswer(f.client.Answer(0));
    f.services->patchPresent = false;
    f.services->quiet = false;
    f.services->patchBytes = 50000000;
    f.Start();
    ASSERT_TRUE(f.client.RunUntil(&E2EClient::GameStarted));
    EXPECT_EQ(f.services->patchDownloads, 0);
    // The state is still entered; it passes on without a prompt or a download, and the game
    // starts.
    EXPECT_EQ(std::count(f.begins.begin(), f.begins.end(), T::DownloadPatch), 1);
    EXPECT_FALSE(f.services->patchPresent) << "bytes still missing: not marked present";
}

TEST(AssetProcessRoads, TooLittleFreeSpaceStopsTheDownloadAtItsPrompt) {
    RoadFixture f;
    StartShortOfSpace(f);
    ASSERT_TRUE(f.client.RunUntil(&PromptBoxPanel::IsOpened));
    EXPECT_EQ(f.PromptText(), "Not enough storage space. Please free some space and try again.");
    // The downloader has to exist because its total size feeds the space check; the check comes
    // before BeginDownload, so begun stays false.
    ASSERT_EQ(f.services->downloaders.size(), 1u);
    EXPECT_FALSE(f.services->downloaders[0]->begun);
    EXPECT_TRUE(f.TelemetryHas("PATCH_DOWNLOAD_NOTENOUGH"));
    AssetProcessImpl::SetFreeSpaceQuery(nullptr);
}

TEST(AssetProcessRoads, TheShortSpacePromptWaitsForAnOpenBoxAndThenOpens) {
    RoadFixture f;
    StartShortOfSpace(f);
    // Opened before the process reaches its space check, so that the process finds the box
    // occupied.
    PromptBoxService::Open(PromptBoxRequest::OneButton("", "another question", "ok", nullptr));
    // The telemetry record shows that the check has run and failed while the other box was open.
    // Without this wait the next lines could pass simply because the process had not got that far.
    ASSERT_TRUE(f.client.RunUntil([&] { return f.TelemetryHas("PATCH_DOWNLOAD_NOTENOUGH"); }));
    f.client.RunFrames(3);
    EXPECT_EQ(f.PromptText(), "another question") << "the open box stays";
    PromptBoxService::Close();
    // The text is compared too, so the first box cannot satisfy the wait.
    ASSERT_TRUE(f.client.RunUntil([&] { return PromptBoxPanel::IsOpened() && f.PromptText() != "another question"; }))
        << "asked again once the box has closed";
    EXPECT_EQ(f.PromptText(), "Not enough storage space. Please free some space and try again.");
    EXPECT_FALSE(f.services->downloaders[0]->begun);
    AssetProcessImpl::SetFreeSpaceQuery(nullptr);
}

TEST(AssetProcessRoads, ANoneRequestBeginsWithoutAnEndAndANewerRequestSupersedesAPendingOne) {
    RoadFixture f;
    f.client.server.SetStrategyAnswer(f.client.Answer(0));
    f.Start();
    ASSERT_TRUE(f.client.RunUntil(&E2EClient::GameStarted));
    // The game starts before the process has finished, so this waits for the end; otherwise states
    // left from the start could mix with the requests below.
    ASSERT_TRUE(f.client.RunUntil([] { return AssetProcess::Instance()->IsComplete(); }));
    int ends = 0;
    CSEventManager::AddListener(CSEventType::OnAssetProcessEnd,
                                Delegate<AssetProcessType>::FromCallable([&](AssetProcessType) { ++ends; }));
    f.begins.clear();
    AssetProcess::Instance()->SetState(T::None);
    f.client.RunFrames(3);
    EXPECT_EQ(f.begins, std::vector<T>{T::None});
    EXPECT_EQ(ends, 0);

    f.begins.clear();
    // Both requests are made with no frame between them. The second replaces the first before the
    // runner takes it up, so QuietLoad never raises a begin event.
    AssetProcess::Instance()->SetState(T::QuietLoad);
    AssetProcess::Instance()->SetState(T::None);
    f.client.RunFrames(3);
    EXPECT_EQ(f.begins, std::vector<T>{T::None}) << "one runner: the request asked last";
}

TEST(AssetProcessRoads, APromptAskedForWhileAnotherBoxIsOpenOpensOnceThatBoxHasClosed) {
    RoadFixture f;
    f.client.server.SetStrategyAnswer(f.client.Answer(3));
    f.Start();
    f.client.RunFrames(2);
    // Opened after two frames, ahead of the strategy answer, so the update prompt has to be asked
    // for while this box is showing.
    ASSERT_TRUE(PromptBoxPanel::Open("", "a box of the scripts", "OK", nullptr, "", nullptr, true));
    // The log line marks the arrival of the answer; the 20 frames after it give the process time
    // to ask for its prompt, which must not replace the open box.
    ASSERT_TRUE(f.client.RunUntil([&] { return f.client.Count("【获取策略配置成功】") > 0; }));
    f.client.RunFrames(20);
    EXPECT_EQ(f.PromptText(), "a box of the scripts");
    PromptBoxPanel::panel->OnConfirmClick();
    ASSERT_TRUE(
        f.client.RunUntil([&] { return f.PromptText() == "A new version is required. Please update the game."; }));
}
