// The sample game after its start, with the client program: its pop-up panel on screen and its
// login to the game server named by the strategy answer.
#include <gtest/gtest.h>

#include <regex>

#include "E2ESupport.h"
#include "GamePeer.h"
#include "lua/LuaEntrance.h"
#include "ui/panels/UIManager.h"

using namespace kdvtest;

namespace {

struct GameFixture {
    TempDir dir;
    DevServer server{(dir.path() / "scenarios").string()};
    std::unique_ptr<ResourceHost> resources = MakeResourceHost(server);
    devserver::GamePeer peer{std::chrono::seconds(60)};

    GameFixture() {
        MakeAppFolder(dir.path() / "app");
        EXPECT_TRUE(server.Start());
        // The scenario names an unused gateway; the server substitutes the running peer.
        WriteText(dir.path() / "scenarios" / "game.json", StrategyAnswer(1, "1.00.01", ResourceUrl(server)));
        server.SetScenario("game");
    }
    ~GameFixture() {
        peer.Stop();
        server.Stop();
    }
    ProgramRun Run(const std::string& args = "") {
        return RunClient(dir.path() / "app", dir.path() / "data", server.baseUrl(), 20, args);
    }
};

}  // namespace

TEST(SampleGame, PushesItsPanelLogsInToTheGatewayOfTheAnswerAndQuits) {
    GameFixture f;
    ASSERT_TRUE(f.peer.Start());
    f.server.SetGateway("127.0.0.1", f.peer.port());
    const ProgramRun run = f.Run("--show-ui");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[sample] pushed SamplePopupPanel"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[sample] connecting to the game server 127.0.0.1:" + std::to_string(f.peer.port())),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("[sample] login reply: account=commander server=1 version=1.0.0"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("[sample] logged in, quitting"), std::string::npos);
    EXPECT_EQ(run.output.find("[sample] no login reply"), std::string::npos) << "ended by the reply, not the fallback";
    EXPECT_EQ(f.peer.ReceivedCommands(), (std::vector<std::string>{"Login.Request"}));

    // The interface tree is printed on change, and one of its prints shows the open panel (a
    // tree line: indentation, then the object's name).
    EXPECT_GT(Occurrences(run.output, "---- interface tree, frame "), 1u) << "the pre-login screen and the panel";
    EXPECT_TRUE(std::regex_search(run.output, std::regex("\n +SamplePopupPanel\\b"))) << run.output;
}

TEST(SampleGame, AConnectedClientQuitsWithoutACrashRecord) {
    GameFixture f;
    ASSERT_TRUE(f.peer.Start());
    f.server.SetGateway("127.0.0.1", f.peer.port());
    const ProgramRun run = f.Run();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("[sample] logged in, quitting"), std::string::npos) << "the client was connected";
    EXPECT_EQ(run.output.find("the Lua environment is closed"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[Exception]"), std::string::npos) << run.output;
    for (const char* record : {"lst_crash", "lst_crash_detail"})
        EXPECT_FALSE(fs::exists(f.dir.path() / "data" / record)) << record << " written at the quit";
}

TEST(SampleGame, WithoutAGameServerTheRunStillEndsCleanly) {
    GameFixture f;
    // The peer is not started: its port is closed, the connection fails, the sample quits.
    ASSERT_TRUE(f.peer.Start());
    const int port = f.peer.port();
    f.peer.Stop();
    f.server.SetGateway("127.0.0.1", port);
    const ProgramRun run = f.Run();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[sample] pushed SamplePopupPanel"), std::string::npos);
    EXPECT_NE(run.output.find("[sample] no game server, quitting"), std::string::npos) << run.output;
}

TEST(SampleGame, TheFrameLimitStopsTheRunBeforeTheGameStarts) {
    GameFixture f;
    const ProgramRun run = f.Run("--frames 3");
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.output.find("did not start within 3 frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Stopped after 3 frames"), std::string::npos) << run.output;
}

TEST(SampleGame, TheScriptsBackdropStatementPopsTheSamplePanel) {
    E2EClient client;
    client.server.SetStrategyAnswer(client.Answer(0));
    client.Start();
    ASSERT_TRUE(client.RunUntil(&E2EClient::GameStarted));
    auto topName = [] {
        KDV::UI::UIManager* ui = KDV::UI::UIManager::Instance();
        auto top = ui ? ui->GetTopPanelData() : nullptr;
        return top && top->panel ? top->panel->name() : std::string();
    };
    ASSERT_TRUE(client.RunUntil([&] { return topName() == "SamplePopupPanel"; }, 5))
        << "the panel opens after LuaStart";
    // What the host runs on a tap on a pop-up's backdrop.
    KDV::Lua::LuaEntrance::Instance()->GetLuaEnv()->DoString(KDV::UI::UIManager::kBackdropClickStatement, "backdrop");
    ASSERT_TRUE(client.RunUntil([&] { return topName().empty(); }, 5));
}
