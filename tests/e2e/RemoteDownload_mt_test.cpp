// Downloads from the loopback resource host into the verified sandbox cache.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "RemoteSupport.h"
#include "platform/bundles/PackageUpdateOperation.h"

using namespace kdvtest;
using platform::bundles::PackageUpdateOperation;
using platform::bundles::ResourceDownloaderOperation;
using Fault = ResourceHost::Fault;

// Debian's HTTP server library is not built for ThreadSanitizer: its own pool's accesses are
// reported without any frame of ours. Our download thread stays checked.
extern "C" const char* __tsan_default_suppressions() {
    // One suppression per line, parted by the newline. "race:" drops reports whose stacks touch
    // the library, and "called_from_lib:" ignores intercepted libc calls made from it. The
    // sanitizer runtime looks this function up by name, so it must keep this exact name and C
    // linkage.
    return "race:libcpp-httplib.so\ncalled_from_lib:libcpp-httplib.so\n";
}

namespace {

// Keeps the log's order and its repeats, so a file asked for twice appears twice and makes an
// exact comparison fail.
std::vector<std::string> FilesRequested(const ResourceHost& host) {
    std::vector<std::string> files;
    for (const auto& r : host.requests()) files.push_back(r.file);
    return files;
}

// The bundle is looked up in the manifest now in force, and the lookup dereferences its result
// unchecked, so the name must exist there. The error text is dropped; callers get the verdict
// alone.
bool CachedAndVerified(RemoteFixture& f, const std::string& bundle) {
    std::string error;
    return f.package->sandbox().VerifyContent(f.Bundle(bundle), &error);
}

// Version 1.1.0: "core" and "p2" changed, the rest as in 1.0.0.
std::vector<BundleSpec> ChangedBundles() {
    // The indexes follow the order of DefaultBundles(): 0 is "core", 2 is "p2". A bundle inserted
    // before them would shift the change to another one. A new seed gives other bytes of the same
    // size, so the change shows in the content and not in the length.
    auto bundles = DefaultBundles();
    bundles[0].seed = 99;
    bundles[2].seed = 98;
    return bundles;
}

}  // namespace

TEST(RemoteDownload, FreshSandboxUpdatesToTheNewVersionAndFetchesExactlyTheChangedBundles) {
    RemoteFixture f;
    f.OpenPackage();
    // Everything tagged "patch" arrives first, as on an earlier run.
    auto first = ResourceDownloaderOperation::CreateByTags(f.package, {"patch"}, 3, 1);
    ASSERT_TRUE(f.Run(first));
    ASSERT_TRUE(first->Succeeded()) << first->Error();

    // A source folder of its own keeps the 1.0.0 sources and output untouched. The built-in side
    // stays on v1, as a client installed before the update would have it.
    PackPackage(f.dir.path() / "src2", f.dir.path() / "v2", "1.1.0", ChangedBundles());
    // Serve() replaces the server and both hosts, so the package has to be opened again
    // afterwards: it was given the old addresses when it was initialized.
    f.Serve(f.dir.path() / "v2" / "server");
    f.OpenPackage();
    // Two steps in fixed order: the first operation finds out the version, and its result names
    // the manifest that the second one fetches and puts in force.
    auto version = PackageUpdateOperation::UpdatePackageVersion(f.package, 60);
    ASSERT_TRUE(PumpUntil(f, [&] { return version->isDone(); }));
    ASSERT_TRUE(version->Succeeded()) << version->Error();
    EXPECT_EQ(version->PackageVersion(), "1.1.0");
    auto manifest = PackageUpdateOperation::UpdatePackageManifest(f.package, version->PackageVersion(), 60);
    ASSERT_TRUE(PumpUntil(f, [&] { return manifest->isDone(); }));
    ASSERT_TRUE(manifest->Succeeded()) << manifest->Error();
    EXPECT_TRUE(manifest->FoundNewManifest());
    EXPECT_EQ(f.package->GetPackageVersion(), "1.1.0");

    // Drops the version and manifest requests, so the log compared below holds bundle files alone.
    f.mainHost->ClearLog();
    auto update = ResourceDownloaderOperation::CreateByTags(f.package, {"buildin", "patch"}, 3, 1);
    // The two tags cover core, p1, p2 and p3. p1 and p3 are unchanged and already in the sandbox
    // from the first download, which leaves 2: core, whose built-in copy is now outdated, and p2,
    // whose cached copy is.
    EXPECT_EQ(update->TotalDownloadCount(), 2);
    EXPECT_EQ(update->TotalDownloadBytes(), f.Bundle("core").fileSize + f.Bundle("p2").fileSize);
    ASSERT_TRUE(f.Run(update));
    ASSERT_TRUE(update->Succeeded()) << update->Error();
    auto files = FilesRequested(*f.mainHost);
    // Three transfers may run at once, so the order of arrival is not fixed; both lists are sorted
    // before they are compared.
    std::sort(files.begin(), files.end());
    std::vector<std::string> expected{f.Bundle("core").fileName, f.Bundle("p2").fileName};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);

    // The next run starts on the new manifest, with nothing left to fetch.
    f.OpenPackage();
    // No update was requested after this reopening and the built-in folder still holds 1.0.0, so
    // 1.1.0 can come only from what the update left in the sandbox.
    EXPECT_EQ(f.package->GetPackageVersion(), "1.1.0");
    EXPECT_EQ(ResourceDownloaderOperation::CreateByTags(f.package, {"buildin", "patch"}, 3, 1)->TotalDownloadCount(),
              0);
    EXPECT_TRUE(f.package->LoadAssetSync("p2/p2.bytes")->Status() == platform::bundles::EOperationStatus::Succeed);
}

TEST(RemoteDownload, DeletedBundleIsFetchedAgainAndNothingElse) {
    RemoteFixture f;
    f.OpenPackage();
    ASSERT_TRUE(f.Run(ResourceDownloaderOperation::CreateByTags(f.package, {"patch"}, 2, 0)));
    const auto& p3 = f.Bundle("p3");
    // Removed behind the package's back, without reopening it. The count of 1 below therefore
    // shows that a new downloader notices the missing file instead of relying on what was fetched
    // earlier.
    std::filesystem::remove(*f.package->sandbox().PathOf(p3));
    f.mainHost->ClearLog();
    auto again = ResourceDownloaderOperation::CreateByTags(f.package, {"patch"}, 2, 0);
    EXPECT_EQ(again->TotalDownloadCount(), 1);
    ASSERT_TRUE(f.Run(again));
    EXPECT_TRUE(again->Succeeded()) << again->Error();
    EXPECT_EQ(FilesRequested(*f.mainHost), std::vector<std::string>{p3.fileName});
    EXPECT_TRUE(CachedAndVerified(f, "p3"));
}

TEST(RemoteDownload, MainHostDownMeansEverythingFromTheFallback) {
    RemoteFixture f;
    f.OpenPackage(DeadHostUrl());
    // The retry count is 0, yet each file still gets its attempt on the fallback: moving from a
    // failed main host to the other one is not ruled out by having no retries.
    auto op = ResourceDownloaderOperation::CreateByTags(f.package, {"patch", "map"}, 3, 0);
    int errors = 0;
    op->SetErrorHook([&](const std::string&, const std::string&) { ++errors; });
    ASSERT_TRUE(f.Run(op));
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    EXPECT_EQ(errors, op->TotalDownloadCount());  // one failed main attempt each
    EXPECT_EQ(f.Requests(*f.fallbackHost), op->TotalDownloadCount());
    for (const char* name : {"p1", "p2", "p3", "map"}) EXPECT_TRUE(CachedAndVerified(f, name)) << name;
}

TEST(RemoteDownload, BadBodiesAreFailedAttemptsAndNeverCached) {
    struct Case {
        Fault fault;
        // Given for the Status cases alone; the others pass 0.
        int status;
    };
    for (const Case c : {Case{Fault::Corrupt, 0}, Case{Fault::Truncate, 0}, Case{Fault::Status, 500},
                         Case{Fault::Status, 404}, Case{Fault::Drop, 0}}) {
        // A new fixture per case brings an empty sandbox and an empty request log, so the counts
        // below start from zero each time.
        RemoteFixture f;
        // Both addresses lead to the main host, so a single fault setting and a single request
        // count cover all attempts, whichever address they use.
        f.OpenPackage(f.mainHost->baseUrl(), f.mainHost->baseUrl());
        const auto& p1 = f.Bundle("p1");
        // Every attempt bad: the download fails and nothing enters the cache.
        f.mainHost->SetFault(p1.fileName, c.fault, -1, c.status);
        // Two retries after the first attempt make 1 + 2 = 3 attempts, hence the 3 errors and 3
        // requests expected below. The hook collects errors of all files, so exactly 3 also means
        // that p2 and p3 reported none.
        auto failing = ResourceDownloaderOperation::CreateByTags(f.package, {"patch"}, 1, 2);
        std::vector<std::string> errors;
        failing->SetErrorHook(
            [&](const std::string& file, const std::string& error) { errors.push_back(file + ": " + error); });
        ASSERT_TRUE(f.Run(failing));
        EXPECT_FALSE(failing->Succeeded());
        EXPECT_NE(failing->Error().find(p1.fileName), std::string::npos);
        EXPECT_EQ(errors.size(), 3u);
        EXPECT_EQ(f.mainHost->RequestCount(p1.fileName), 3);
        // Two separate checks: the sandbox must not regard the bundle as verified, and no file may
        // lie at its final path either.
        EXPECT_FALSE(f.package->sandbox().IsVerified(p1));
        EXPECT_FALSE(std::filesystem::exists(*f.package->sandbox().PathOf(p1)));

        // One bad answer: the retry brings the right file.
        f.mainHost->ClearFaults();
        f.mainHost->ClearLog();
        // The fault applies to one request. With one retry the second attempt gets the true body,
        // so p1 is asked for 1 + 1 = 2 times.
        f.mainHost->SetFault(p1.fileName, c.fault, 1, c.status);
        auto retried = ResourceDownloaderOperation::CreateByTags(f.package, {"patch"}, 1, 1);
        ASSERT_TRUE(f.Run(retried));
        EXPECT_TRUE(retried->Succeeded()) << retried->Error();
        EXPECT_EQ(f.mainHost->RequestCount(p1.fileName), 2);
        EXPECT_TRUE(CachedAndVerified(f, "p1"));
    }
}

TEST(RemoteDownload, DroppedConnectionResumesWithARangeRequest) {
    RemoteFixture f;
    // With one host behind both addresses, the broken request and its continuation land in the
    // same log, where they can be compared in order.
    f.OpenPackage(f.mainHost->baseUrl(), f.mainHost->baseUrl());
    const auto& p1 = f.Bundle("p1");
    f.mainHost->SetBandwidth(4 * 1024 * 1024);
    f.mainHost->SetFault(p1.fileName, Fault::Drop, 1);
    auto op = ResourceDownloaderOperation::CreateByAssets(f.package, {"p1/p1.bytes"}, 1, 1);
    ASSERT_TRUE(f.Run(op));
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    const auto requests = f.mainHost->requests();
    // An assertion and not an expectation, because the lines below index the first two entries.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_TRUE(requests[0].range.empty());
    ASSERT_EQ(requests[1].file, p1.fileName);
    // The second request must continue from a later byte: "bytes=0-" would be a fresh start in the
    // form of a range. Status 206 confirms that the host sent a part and not the whole body again,
    // and the final check covers the joined pieces as one file.
    EXPECT_EQ(requests[1].range.rfind("bytes=", 0), 0u);
    EXPECT_NE(requests[1].range, "bytes=0-");
    EXPECT_EQ(requests[1].status, 206);
    EXPECT_TRUE(CachedAndVerified(f, "p1"));
}

TEST(RemoteDownload, StalledFileTimesOutOnTheEngineClock) {
    RemoteFixture f;
    f.OpenPackage(f.mainHost->baseUrl(), f.mainHost->baseUrl());
    const auto& p1 = f.Bundle("p1");
    f.mainHost->SetFault(p1.fileName, Fault::Delay, 1);
    // One retry is needed here: the first attempt is held back until it times out, and the second,
    // no longer delayed, completes the file.
    auto op = ResourceDownloaderOperation::CreateByAssets(f.package, {"p1/p1.bytes"}, 1, 1);
    std::string error;
    op->SetErrorHook([&](const std::string&, const std::string& e) { error = e; });
    op->BeginDownload();
    // Waits until the request has reached the host, so the engine time added next counts against a
    // transfer that is really under way.
    ASSERT_TRUE(PumpUntil(f, [&] { return f.mainHost->RequestCount(p1.fileName) == 1; }));
    // One frame that moves the engine clock by 30 s, half of the limit: no error may be reported
    // yet. The next frame adds 31 s, which makes at least 61 s without a byte.
    f.Step(1, 30);
    EXPECT_TRUE(error.empty());
    const auto began = std::chrono::steady_clock::now();
    f.Step(1, 31);  // past 60 s without a byte
    ASSERT_TRUE(PumpUntil(f, [&] { return op->isDone(); }));
    f.mainHost->ReleaseDelayed();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(30));  // never the 60 s of real time
    EXPECT_NE(error.find("time-out"), std::string::npos) << error;
    EXPECT_TRUE(op->Succeeded()) << op->Error();
    EXPECT_TRUE(CachedAndVerified(f, "p1"));
}

TEST(RemoteDownload, CountsFixedAtCreationHooksOnTheMainThreadPauseResumeCancel) {
    RemoteFixture f;
    f.OpenPackage();
    auto op = ResourceDownloaderOperation::CreateByAssets(f.package, {"map/map.bytes"}, 2, 0);
    EXPECT_EQ(op->TotalDownloadCount(), 2);  // the bundle and its dependency
    EXPECT_EQ(op->TotalDownloadBytes(), f.Bundle("map").fileSize + f.Bundle("shared").fileSize);
    // The hooks write plain variables without a lock, which is correct only while they run on this
    // thread. The thread id comparison checks exactly that.
    const auto mainThread = std::this_thread::get_id();
    bool offThread = false;
    std::vector<std::string> started;
    // Starts below any real byte count, so a first report of 0 is not taken as a step back. If the
    // hook never ran, the -1 would remain and fail the comparison with the total at the end.
    int64_t last = -1;
    bool backwards = false;
    op->SetStartHook([&](const std::string& file, int64_t) {
        started.push_back(file);
        offThread |= std::this_thread::get_id() != mainThread;
    });
    op->SetProgressHook([&](int, int, int64_t total, int64_t done) {
        offThread |= std::this_thread::get_id() != mainThread;
        // Repeating the same count is allowed; falling below the previous one or passing the total
        // is not.
        backwards |= done < last || done > total;
        last = done;
    });
    f.mainHost->SetBandwidth(256 * 1024);
    op->BeginDownload();
    // Both files must have started before the pause, otherwise the later check that resuming
    // starts nothing a second time would prove little.
    ASSERT_TRUE(PumpUntil(f, [&] { return started.size() == 2; }));
    op->PauseDownload();
    EXPECT_EQ(op->Status(), ResourceDownloaderOperation::EStatus::Paused);
    f.Step(5);
    EXPECT_FALSE(op->isDone());
    // A bandwidth of 0 lifts the limit, so the resumed transfers can run at full speed.
    f.mainHost->SetBandwidth(0);
    op->ResumeDownload();
    ASSERT_TRUE(PumpUntil(f, [&] { return op->isDone(); }));
    EXPECT_TRUE(op->Succeeded()) << op->Error();
    EXPECT_EQ(started.size(), 2u);  // a resumed file is not started again
    EXPECT_FALSE(offThread);
    EXPECT_FALSE(backwards);
    EXPECT_EQ(last, op->TotalDownloadBytes());
    // A later downloader of the same assets has nothing to do.
    EXPECT_EQ(ResourceDownloaderOperation::CreateByAssets(f.package, {"map/map.bytes"}, 2, 0)->TotalDownloadCount(), 0);

    auto cancelled = ResourceDownloaderOperation::CreateByTags(f.package, {"patch"}, 1, 0);
    f.mainHost->SetBandwidth(64 * 1024);
    cancelled->BeginDownload();
    f.Step(2);
    cancelled->CancelDownload();
    // Checked with no frame in between: cancelling ends the operation within the call, and as a
    // failure.
    EXPECT_TRUE(cancelled->isDone());
    EXPECT_FALSE(cancelled->Succeeded());
    f.mainHost->SetBandwidth(0);
}

TEST(RemoteDownload, BadOrStalledManifestLeavesThePackageAsItWas) {
    RemoteFixture f;
    PackPackage(f.dir.path() / "src2", f.dir.path() / "v2", "1.1.0", ChangedBundles());
    const auto manifestName = platform::bundles::PackageManifest::ManifestFileName("R1", "1.1.0");
    // A manifest cut short on the server.
    const auto full = f.dir.path() / "v2" / "server" / manifestName;
    // Read before the file is overwritten with its first half; the second round writes this text
    // back to the same path.
    const auto text = [&] {
        std::ifstream in(full, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    WriteFile(f.dir.path() / "v2" / "server" / manifestName, text.substr(0, text.size() / 2));
    f.Serve(f.dir.path() / "v2" / "server");
    f.OpenPackage();
    auto bad = PackageUpdateOperation::UpdatePackageManifest(f.package, "1.1.0", 60);
    ASSERT_TRUE(PumpUntil(f, [&] { return bad->isDone(); }));
    EXPECT_FALSE(bad->Succeeded());
    EXPECT_EQ(f.package->GetPackageVersion(), "1.0.0");
    // R1.version in the sandbox names the manifest the next start opens. A failed update must not
    // leave one behind, or that start would go looking for 1.1.0.
    EXPECT_FALSE(std::filesystem::exists(f.sandbox / "R1.version"));

    // The whole manifest, held past the 60 s time-out on both hosts: a failure without waiting.
    WriteFile(full, text);
    f.mainHost->SetFault(manifestName, Fault::Delay, 1);
    f.fallbackHost->SetFault(manifestName, Fault::Delay, 1);
    // Counted from here: the cut-short round above asked both hosts already.
    const int mainBefore = f.mainHost->RequestCount(manifestName);
    const int fallbackBefore = f.fallbackHost->RequestCount(manifestName);
    auto stalled = PackageUpdateOperation::UpdatePackageManifest(f.package, "1.1.0", 60);
    ASSERT_TRUE(PumpUntil(f, [&] { return f.mainHost->RequestCount(manifestName) == mainBefore + 1; }));
    EXPECT_EQ(f.fallbackHost->RequestCount(manifestName), fallbackBefore) << "the fallback waits for the time-out";
    // 61 s in one frame passes the main host's limit of 60 s, and only then is the fallback asked.
    // The second step of 61 s does the same to the fallback, and with no host left the operation
    // fails.
    f.Step(1, 61);
    ASSERT_TRUE(PumpUntil(f, [&] { return f.fallbackHost->RequestCount(manifestName) == fallbackBefore + 1; }));
    f.Step(1, 61);
    ASSERT_TRUE(PumpUntil(f, [&] { return stalled->isDone(); }));
    f.mainHost->ReleaseDelayed();
    f.fallbackHost->ReleaseDelayed();
    EXPECT_FALSE(stalled->Succeeded());
    EXPECT_EQ(f.package->GetPackageVersion(), "1.0.0");

    // Same version as in force: nothing new.
    auto same = PackageUpdateOperation::UpdatePackageManifest(f.package, "1.0.0", 60);
    // No frame runs between creation and this check, so the operation must be finished at once
    // when the requested version is already in force.
    EXPECT_TRUE(same->isDone() && same->Succeeded() && !same->FoundNewManifest());
}

// The child half of the kill test: downloads slowly until it is killed.
TEST(RemoteDownload, KilledChild) {
    // The variable's value is the parent's host address, used below as both main and fallback. The
    // parent sets the three variables together, so testing this one is enough.
    const char* role = std::getenv("KDV_KILL_CHILD_ROLE");
    if (!role) GTEST_SKIP() << "runs only as the child of the kill test";
    // The plain engine fixture, because the parent already packs and serves the files;
    // RemoteFixture would set up a package and server of its own.
    EngineFixture f;
    platform::bundles::BundleSystem::Initialize();
    auto package = platform::bundles::BundleSystem::CreatePackage("R1");
    platform::bundles::InitializeParameters p;
    p.playMode = platform::bundles::EPlayMode::HostPlayMode;
    p.buildinRoot = std::getenv("KDV_KILL_CHILD_BUILDIN");
    p.sandboxRoot = std::getenv("KDV_KILL_CHILD_SANDBOX");
    p.remoteServices = std::make_shared<TestRemoteServices>(role, role);
    std::string error;
    ASSERT_TRUE(package->Initialize(std::move(p), &error)) << error;
    auto op = ResourceDownloaderOperation::CreateByTags(package, {"patch"}, 3, 0);
    op->BeginDownload();
    // The limit of 30 s ends the child by itself if the parent is gone and never kills it.
    PumpUntil(
        f, [&] { return op->isDone(); }, 30);
    package.reset();
    platform::bundles::BundleSystem::Destroy();
}

TEST(RemoteDownload, KillMidDownloadThenTheNextRunResumesAndTheCacheVerifies) {
    RemoteFixture f;
    f.mainHost->SetBandwidth(128 * 1024);
    // Everything the child needs is made before the fork: it only calls exec.
    std::vector<std::string> env{"KDV_KILL_CHILD_ROLE=" + f.mainHost->baseUrl(),
                                 "KDV_KILL_CHILD_BUILDIN=" + (f.v1 / "buildin").string(),
                                 "KDV_KILL_CHILD_SANDBOX=" + f.sandbox.string()};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    // Pointers are taken only once env is complete: a further emplace_back could move the strings
    // and leave them dangling. execve expects the list to end with a null pointer.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // The child is this same test program, limited by the filter to the one test that plays its
    // part.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string arg0 = "child", arg1 = "--gtest_filter=RemoteDownload.KilledChild";
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    const pid_t child = fork();
    if (child == 0) {
        execve(self.c_str(), argv, envp.data());
        // Reached only if execve fails. _exit skips the exit handlers and buffered output copied
        // from the parent. The child then ends by itself, so the WIFSIGNALED assertion below fails
        // instead of passing on a child that never ran.
        _exit(127);
    }
    // Must come before kill(): a failed fork returns -1, and kill(-1, SIGKILL) would signal every
    // process this user may signal.
    ASSERT_GT(child, 0);
    // Killed once some bytes are in a .part file.
    const auto cache = f.sandbox / "CacheFiles";
    // Sums the sizes of the unfinished files. The error_code overloads are used because the child
    // creates and renames files during the walk, and a cache folder that does not exist yet counts
    // as 0 bytes.
    auto partBytes = [&] {
        int64_t bytes = 0;
        std::error_code ec;
        if (!std::filesystem::exists(cache, ec)) return bytes;
        for (const auto& entry : std::filesystem::directory_iterator(cache, ec))
            if (entry.path().extension() == ".part") bytes += static_cast<int64_t>(entry.file_size(ec));
        return bytes;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (partBytes() < 32 * 1024 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // SIGKILL cannot be caught, so the child gets no chance to tidy up. waitpid then makes sure it
    // is gone before the sandbox is measured and opened here.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GT(partBytes(), 0);

    f.mainHost->SetBandwidth(0);
    // Forgets the child's requests, so a range request found below must come from this run.
    f.mainHost->ClearLog();
    f.OpenPackage();
    // Nothing half-fetched counts as cached.
    for (const char* name : {"p1", "p2", "p3"}) {
        // A bundle may have been completed before the kill and is then rightly loadable, so only
        // the unverified ones must refuse to load.
        if (!f.package->sandbox().IsVerified(f.Bundle(name))) {
            EXPECT_NE(f.package->LoadAssetSync(std::string(name) + "/" + name + ".bytes")->Status(),
                      platform::bundles::EOperationStatus::Succeed);
        }
    }
    auto op = ResourceDownloaderOperation::CreateByTags(f.package, {"patch"}, 3, 0);
    ASSERT_TRUE(f.Run(op));
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    bool resumed = false;
    for (const auto& r : f.mainHost->requests()) resumed |= !r.range.empty() && r.status == 206;
    EXPECT_TRUE(resumed);
    for (const char* name : {"p1", "p2", "p3"}) EXPECT_TRUE(CachedAndVerified(f, name)) << name;
    EXPECT_EQ(partBytes(), 0);
}

namespace {
// A file that cannot be opened yields an empty string, on which the JSON parser used by the
// callers throws.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(RemoteDownload, SlotsRefillOnTheFetchThreadWithoutWaitingForFrames) {
    std::vector<BundleSpec> bundles;
    // Twenty small files with seeds 100 to 119, so no two have the same content and each is a
    // transfer of its own.
    for (int i = 0; i < 20; ++i)
        bundles.push_back({"s" + std::to_string(i), false, {"patch"}, {}, 2048, 100u + static_cast<unsigned>(i)});
    RemoteFixture f(bundles);
    f.OpenPackage();
    auto op = ResourceDownloaderOperation::CreateByTags(f.package, {"patch"}, 1, 0);
    ASSERT_EQ(op->TotalDownloadCount(), 20);
    std::vector<std::string> started;
    op->SetStartHook([&](const std::string& file, int64_t) { started.push_back(file); });
    op->BeginDownload();
    f.Step(1);  // the first tick hands the files to the fetch thread, each announced first
    ASSERT_GE(started.size(), 10u);
    // One slot and no further frame: the transfers still run one after the other.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Deliberately runs no frame: requests can increase here only if the fetch thread itself
    // starts the next file when the slot becomes free.
    while (f.Requests(*f.mainHost) < 10 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(f.Requests(*f.mainHost), 10);
    EXPECT_LE(static_cast<size_t>(f.Requests(*f.mainHost)), started.size()) << "no transfer before its start hook";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the bodies arrive
    // The completions wait for the frame tick, and one frame admits them all.
    EXPECT_EQ(op->CurrentDownloadCount(), 0);
    f.Step(1);
    // A lower bound, since more than ten transfers may have ended during the pause; the single
    // frame before it must have counted them all.
    EXPECT_GE(op->CurrentDownloadCount(), 10);
    ASSERT_TRUE(PumpUntil(f, [&] { return op->isDone(); }));
    EXPECT_TRUE(op->Succeeded()) << op->Error();
    EXPECT_EQ(op->CurrentDownloadCount(), 20);
    EXPECT_TRUE(CachedAndVerified(f, "s19"));
}

TEST(RemoteDownload, AnEmptyBundleDownloadsAndIsCached) {
    RemoteFixture f;
    // A bundle of no bytes, as a manifest may name one.
    const std::string emptyHash = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    const std::string file = "empty_" + emptyHash.substr(0, 16) + ".bundle";
    const auto manifestFile = f.v1 / "buildin" / platform::bundles::PackageManifest::ManifestFileName("R1", "1.0.0");
    auto manifest = nlohmann::json::parse(ReadText(manifestFile));
    // Added to the built-in manifest before the package is opened, because that is the one a fresh
    // sandbox starts on.
    manifest["bundles"].push_back(
        {{"name", "empty"}, {"file", file}, {"size", 0}, {"sha256", emptyHash}, {"tags", {"patch"}}});
    WriteFile(manifestFile, manifest.dump());
    // The fixture's hosts already serve this folder, so no new call of Serve() is needed.
    WriteFile(f.server / file, "");
    f.OpenPackage();
    auto op = ResourceDownloaderOperation::CreateByTags(f.package, {"patch"}, 2, 0);
    ASSERT_TRUE(f.Run(op));
    EXPECT_TRUE(op->Succeeded()) << op->Error();
    // Even a file of 0 bytes is really requested, once. Afterwards it must count as cached, or
    // each new downloader would list it again.
    EXPECT_EQ(f.mainHost->RequestCount(file), 1);
    EXPECT_TRUE(f.package->sandbox().IsVerified(f.Bundle("empty")));
    EXPECT_EQ(ResourceDownloaderOperation::CreateByTags(f.package, {"patch"}, 2, 0)->TotalDownloadCount(), 0);
}

TEST(RemoteDownload, ACyclicManifestIsRefusedWholeAndTheOldOneStaysActive) {
    RemoteFixture f;
    PackPackage(f.dir.path() / "src2", f.dir.path() / "v2", "1.1.0", ChangedBundles());
    const auto served =
        f.dir.path() / "v2" / "server" / platform::bundles::PackageManifest::ManifestFileName("R1", "1.1.0");
    // The cycle is put in after packing, directly in the served file: map needs shared and shared
    // needs map. The other bundles stay valid, yet the manifest must be refused as a whole.
    auto manifest = nlohmann::json::parse(ReadText(served));
    for (auto& b : manifest["bundles"])
        if (b["name"] == "shared") b["dependencies"] = {"map"};  // "map" depends on "shared"
    WriteFile(served, manifest.dump());
    f.Serve(f.dir.path() / "v2" / "server");
    f.OpenPackage();
    auto update = PackageUpdateOperation::UpdatePackageManifest(f.package, "1.1.0", 60);
    ASSERT_TRUE(PumpUntil(f, [&] { return update->isDone(); }));
    EXPECT_FALSE(update->Succeeded());
    EXPECT_NE(update->Error().find("dependency cycle"), std::string::npos) << update->Error();
    EXPECT_EQ(f.package->GetPackageVersion(), "1.0.0");
    EXPECT_FALSE(std::filesystem::exists(f.sandbox / "R1.version"));

    // The next run starts on the old manifest and its chains still load.
    f.OpenPackage();
    EXPECT_EQ(f.package->GetPackageVersion(), "1.0.0");
    auto map = ResourceDownloaderOperation::CreateByAssets(f.package, {"map/map.bytes"}, 2, 0);
    // The map bundle and the shared one it depends on. The hosts serve the 1.1.0 folder by now,
    // but both bundles have the same content in either version, so the old manifest's files are
    // still found there.
    EXPECT_EQ(map->TotalDownloadCount(), 2);
    ASSERT_TRUE(f.Run(map));
    EXPECT_TRUE(map->Succeeded()) << map->Error();
}

TEST(RemoteDownload, ARefusedManifestInTheSandboxFallsBackToTheBuiltInOne) {
    RemoteFixture f;
    // An earlier client kept a manifest this one refuses (a dependency cycle).
    auto manifest = nlohmann::json::parse(
        ReadText(f.v1 / "buildin" / platform::bundles::PackageManifest::ManifestFileName("R1", "1.0.0")));
    manifest["version"] = "1.0.9";
    for (auto& b : manifest["bundles"])
        if (b["name"] == "shared") b["dependencies"] = {"map"};
    WriteFile(f.sandbox / platform::bundles::PackageManifest::ManifestFileName("R1", "1.0.9"), manifest.dump());
    // Written before the first opening, so the package starts with a sandbox that points to 1.0.9.
    WriteFile(f.sandbox / "R1.version", "1.0.9");
    f.OpenPackage();
    EXPECT_EQ(f.package->GetPackageVersion(), "1.0.0");
    // Exactly one message: the refusal is reported, and not repeated while falling back.
    EXPECT_EQ(f.log.CountContaining("dependency cycle"), 1u);
}
