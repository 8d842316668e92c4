// The sample game's login over the game connection: pb-encoded request to the loopback
// peer, reply decoded and shown.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "GamePeer.h"
#include "TestSupport.h"
#include "core/Loom.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/NetworkManager_lua.h"
#include "platform/script/ScriptEnv.h"

namespace {

using namespace std::chrono_literals;
using KDV::Network::NetworkManager;

// Frames must keep running for the login to finish, because the connect report and the reply reach
// the script only while the main thread steps.
TEST(NetworkSampleLogin, SampleLogsInAndShowsTheDecodedReply) {
    kdvtest::EngineFixture fx;
    Loom::ResetForTests();
    NetworkManager::ResetForTests();
    Loom::Instance();
    devserver::GamePeer peer(20s);
    ASSERT_TRUE(peer.Start());
    platform::script::ScriptEnv env;
    KDV::Network::BindNetworkManager(env);
    const std::filesystem::path root = KDV_SAMPLE_LUA_DIR;
    // Maps a module name to a file below the sample directory: Net.GameNet becomes
    // Net/GameNet.lua.txt. An empty result tells the script environment that this loader does not
    // have the module.
    env.AddLoader([root](std::string& name) -> std::optional<std::string> {
        std::string path = name;
        for (auto& c : path)
            if (c == '.') c = '/';
        std::ifstream in(root / (path + ".lua.txt"));
        if (!in) return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    });
    env.SetGlobal("PORT", static_cast<int>(peer.port()));
    env.DoString("GameNet = require('Net.GameNet'); GameNet.Start('127.0.0.1', PORT, 'hero42', 7)", "start");
    const auto until = std::chrono::steady_clock::now() + 30s;
    // Waiting for the prefix alone ends the loop on a wrongly decoded reply too, so the exact
    // check below fails at once instead of after 30 s.
    while (!fx.log.Contains("sample login reply:") && std::chrono::steady_clock::now() < until) {
        fx.Step();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(fx.log.Contains("sample login reply: account=hero42 server=7 version=1.0.0"));
    ASSERT_EQ(peer.ReceivedCommands(), (std::vector<std::string>{"Login.Request"}));
    // The assertion runs in the same chunk as Stop, so the disconnect reason must be recorded
    // before Stop returns.
    env.DoString("GameNet.Stop(); assert(GameNet.lastDisconnect == KDV.Network.DisconnectType.Initiative)", "stop");
    fx.Step(2);
}

}  // namespace
