// The client program on loopback, run as a player would run it.
#include <gtest/gtest.h>

#include "E2ESupport.h"

using namespace kdvtest;

namespace {

struct ProgramFixture {
    TempDir dir;
    DevServer server;
    ProgramFixture() {
        MakeAppFolder(dir.path() / "app");
        EXPECT_TRUE(server.Start());
    }
    ~ProgramFixture() { server.Stop(); }
    ProgramRun Run(double seconds = 20) { return RunClient(dir.path() / "app", dir.path() / "data", server.baseUrl(), seconds); }
};

}  // namespace

TEST(StartupRoads, SecondStartTakesTheCompletenessRoadAndFetchesNothing) {
    ProgramFixture f;
    f.server.SetStrategyAnswer(StrategyAnswer(0));
    const ProgramRun first = f.Run();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("kdv-client: LuaStart() after"), std::string::npos);
    EXPECT_NE(first.output.find("[sample] visit number 1"), std::string::npos);
    EXPECT_NE(first.output.find("[sample] timer fired"), std::string::npos) << "the sample ends through the quit";

    const ProgramRun second = f.Run();
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("[sample] visit number 2"), std::string::npos) << "the preference survived the run";
    EXPECT_NE(second.output.find("【检查本地Bundles完整性】完整"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("需下载数量"), std::string::npos);
    EXPECT_EQ(second.output.find("【开始下载补丁包】"), std::string::npos);
    EXPECT_EQ(Occurrences(second.output, "[sample] LuaStart"), 1u);
    EXPECT_EQ(f.server.strategyQueries().size(), 2u);
}

TEST(StartupRoads, WithoutAReachableServerTheClientStopsAtThePromptWithAClearMessage) {
    TempDir dir;
    MakeAppFolder(dir.path() / "app");
    // Nothing listens on the discard port of the loopback address.
    const ProgramRun run = RunClient(dir.path() / "app", dir.path() / "data", "http://127.0.0.1:9", 30);
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_EQ(Occurrences(run.output, "【获取策略配置失败】"), 2u) << run.output;
    EXPECT_NE(run.output.find("【超过重试次数】GetPolicy"), std::string::npos);
    EXPECT_NE(run.output.find("stopped at a prompt that needs a player: Could not sign in"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("[sample] LuaStart"), std::string::npos);
}
