// The client program on loopback, run as a player would run it.
#include <gtest/gtest.h>

#include <regex>

#include "E2ESupport.h"
#include "core/DebugUtils.h"

using namespace kdvtest;

namespace {

// Runs the built client program against a development server on loopback and judges it by its exit
// code, its output, the bundles in its cache folder and the requests the server saw. The fixture
// keeps one application folder and one data folder, so a second run in a test meets what the first
// one left. Each test sets the strategy answer before a run, and the answer decides which road the
// start takes. The audio bundle is the probe: it must be downloaded, so its file and its request
// count show whether anything was fetched.
constexpr const char* kAudioBundlePrefix = "audio_";  // the sample's one bundle not shipped built in

struct ProgramFixture {
    TempDir dir;
    DevServer server;
    // Members are initialised in the order they are declared, so the server exists before the
    // resource host is attached to it, and the host is destroyed before the server.
    std::unique_ptr<ResourceHost> resources = MakeResourceHost(server);
    ProgramFixture() {
        MakeAppFolder(dir.path() / "app");
        // The resource host is already attached here, since members are set up before the
        // constructor's body runs.
        EXPECT_TRUE(server.Start());
    }
    ~ProgramFixture() { server.Stop(); }
    // Both folders are the same for each call, so bundles and preferences carry over from run to
    // run.
    ProgramRun Run(double seconds = 20) {
        return RunClient(dir.path() / "app", dir.path() / "data", server.baseUrl(), seconds);
    }
    fs::path CacheFolder() const { return dir.path() / "data" / "Bundles" / "P1" / "CacheFiles"; }
    std::vector<fs::path> CachedAudio() const {
        std::vector<fs::path> found;
        // Before the first run there is no cache folder, and iterating over a missing directory
        // would throw.
        if (!fs::exists(CacheFolder())) return found;
        for (const auto& entry : fs::directory_iterator(CacheFolder())) {
            const std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can match only at the start, so this is a
            // "begins with" test: "audio_x.bundle" is taken, "my_audio_x.bundle" is not.
            if (name.rfind(kAudioBundlePrefix, 0) == 0 && entry.path().extension() == ".bundle")
                found.push_back(entry.path());
        }
        return found;
    }
    // The count runs over the fixture's whole life, so a second run that fetches nothing leaves it
    // unchanged.
    int AudioRequests() const {
        int count = 0;
        for (const auto& r : resources->requests())
            if (r.file.rfind(kAudioBundlePrefix, 0) == 0) ++count;
        return count;
    }
};

}  // namespace

TEST(StartupRoads, FirstStartUpdatesThenASecondStartTakesTheCompletenessRoadAndFetchesNothing) {
    ProgramFixture f;
    f.server.SetStrategyAnswer(StrategyAnswer(1, "1.00.01", ResourceUrl(f.server)));
    const ProgramRun first = f.Run();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("【开始获取资源版本】"), std::string::npos) << "the update road";
    EXPECT_NE(first.output.find("【下载补丁包信息】数量：1"), std::string::npos) << first.output;
    // The start line gives the frames, the time and the longest frame (the pacing hides a long one).
    EXPECT_TRUE(std::regex_search(
        first.output,
        std::regex(R"(kdv-client: LuaStart\(\) after [0-9]+ frames, [0-9.]+ s, longest frame [0-9.]+ s\n)")))
        << first.output;
    EXPECT_NE(first.output.find("[sample] visit number 1"), std::string::npos);
    EXPECT_NE(first.output.find("[sample] no game server, quitting"), std::string::npos)
        << "nothing listens at the answer's gateway: the sample ends through the quit";
    EXPECT_EQ(f.CachedAudio().size(), 1u);
    EXPECT_EQ(f.AudioRequests(), 1);

    // The version stays the same and only the first argument goes from 1 to 0, which sends the
    // second start down the completeness road.
    f.server.SetStrategyAnswer(StrategyAnswer(0, "1.00.01", ResourceUrl(f.server)));
    const ProgramRun second = f.Run();
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("[sample] visit number 2"), std::string::npos) << "the preference survived the run";
    EXPECT_NE(second.output.find("【检查本地Bundles完整性】完整"), std::string::npos) << second.output;
    // This text would report bundles to download, so its absence agrees with the unchanged request
    // count below.
    EXPECT_EQ(second.output.find("需下载数量"), std::string::npos);
    EXPECT_EQ(Occurrences(second.output, "[sample] LuaStart"), 1u);
    EXPECT_EQ(f.AudioRequests(), 1) << "nothing fetched on the second start";
}

TEST(StartupRoads, ADeletedBundleIsFetchedAgainOnTheCompletenessRoad) {
    ProgramFixture f;
    f.server.SetStrategyAnswer(StrategyAnswer(0, "1.00.00", ResourceUrl(f.server)));
    ASSERT_EQ(f.Run().exitCode, 0);
    // Asserted first because the next line takes element 0, which must exist.
    ASSERT_EQ(f.CachedAudio().size(), 1u);
    fs::remove(f.CachedAudio()[0]);
    const ProgramRun repair = f.Run();
    ASSERT_EQ(repair.exitCode, 0) << repair.output;
    EXPECT_NE(repair.output.find("【检查本地Bundles完整性】需下载数量：1"), std::string::npos) << repair.output;
    EXPECT_EQ(f.CachedAudio().size(), 1u);
    // One request from the first run and one from the repair.
    EXPECT_EQ(f.AudioRequests(), 2);
}

TEST(StartupRoads, AMainHostThatIsDownLeavesEverythingToTheFallbackHost) {
    ProgramFixture f;
    // The main address leads to a port where nothing is expected to listen; the fallback is the
    // working host.
    f.server.SetStrategyAnswer(StrategyAnswer(0, "1.00.00", "http://127.0.0.1:9/", ResourceUrl(f.server)));
    const ProgramRun run = f.Run();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(f.CachedAudio().size(), 1u);
    // Requests to the dead address never reach this host, so the single one counted came through
    // the fallback.
    EXPECT_EQ(f.AudioRequests(), 1);
}

TEST(StartupRoads, IntranetModeAsksNoStrategyAndSendsNoTelemetry) {
    ProgramFixture f;
    f.server.SetStrategyAnswer(StrategyAnswer(0, "1.00.00", ResourceUrl(f.server)));
    ASSERT_EQ(f.Run().exitCode, 0);  // an ordinary start caches what is not built in
    // The counts so far are kept and compared after the second run, because the ordinary start
    // above has already asked for a strategy.
    const size_t queries = f.server.strategyQueries().size();
    {
        // The tester's switch, stored on the device as the debug options would store it.
        platform::engine::Engine::Options options;
        // The engine opens the same data folder as the program, so the stored switch is where the
        // next run looks for it.
        options.persistentDataPath = (f.dir.path() / "data").string();
        options.streamingAssetsPath = (f.dir.path() / "app").string();
        // The engine lives only in this inner block, so it is closed before the client program
        // starts on the same folder.
        platform::engine::Engine engine(options);
        DebugUtils::SetIntranetMode(true);
        DebugUtils::ResetForTests();
    }
    const size_t telemetry = f.server.logAttempts().size();
    const ProgramRun run = f.Run();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("--已开启内网模式--"), std::string::npos);
    EXPECT_NE(run.output.find("[sample] LuaStart"), std::string::npos);
    EXPECT_EQ(f.server.strategyQueries().size(), queries) << "no strategy query";
    EXPECT_EQ(f.server.logAttempts().size(), telemetry) << "no telemetry";
}

TEST(StartupRoads, WithoutAReachableServerTheClientStopsAtThePromptWithAClearMessage) {
    TempDir dir;
    MakeAppFolder(dir.path() / "app");
    // Nothing listens on the discard port of the loopback address.
    const ProgramRun run = RunClient(dir.path() / "app", dir.path() / "data", "http://127.0.0.1:9", 30);
    // The program ends with its own exit code when it stops at a prompt, so this is told apart
    // from a normal quit, which gives 0.
    EXPECT_EQ(run.exitCode, 3) << run.output;
    // The first query and its one retry each report the failure, and then the prompt opens.
    EXPECT_EQ(Occurrences(run.output, "【获取策略配置失败】"), 2u) << run.output;
    EXPECT_NE(run.output.find("【超过重试次数】GetPolicy"), std::string::npos);
    EXPECT_NE(run.output.find("stopped at a prompt that needs a player: Could not sign in"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("[sample] LuaStart"), std::string::npos);
}
