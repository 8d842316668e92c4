// The scripts drive the game connection through its binding, against the loopback peer.
#include <gtest/gtest.h>

#include <chrono>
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

// The fixture gives every script a fresh connection and its own loopback peer. The scripts share
// one protocol with the C++ side: they append strings to a global table named events, and the
// tests compare the joined text.
class NetworkManagerLuaTest : public ::testing::Test {
protected:
    void SetUp() override {
        Loom::ResetForTests();
        NetworkManager::ResetForTests();
        Loom::Instance();
        ASSERT_TRUE(peer.Start());
        KDV::Network::BindNetworkManager(env);
        env.SetGlobal("PORT", static_cast<int>(peer.port()));
        fx.Step();
    }
    void TearDown() override {
        // Closing with None calls no disconnected callback, so nothing is appended to the script's
        // table while the test is being taken down.
        if (auto* m = NetworkManager::Instance()) m->DisConnect(KDV::Network::DisconnectType::None);
        fx.Step(2);
    }
    std::string Events() {
        env.DoString("EVENTS_TEXT = table.concat(events, '|')", "read");
        return platform::script::Call<std::string>(env.LoadString("return EVENTS_TEXT", "get"));
    }
    // The whole text has to match at the moment of the check. Events are only appended, so one
    // unexpected entry makes every later comparison fail and the wait runs to its 30 s limit.
    bool PumpUntil(const std::string& expected) {
        const auto until = std::chrono::steady_clock::now() + 30s;
        while (Events() != expected) {
            if (std::chrono::steady_clock::now() > until) return false;
            fx.Step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    kdvtest::EngineFixture fx;
    platform::script::ScriptEnv env;
    devserver::GamePeer peer{20s};
};

TEST_F(NetworkManagerLuaTest, ScriptConnectsSendsBytesReceivesAndCloses) {
    env.DoString(R"(
        local NM = KDV.Network.NetworkManager
        local DT = KDV.Network.DisconnectType
        events = {}
        local nm = NM.Instance()
        nm:RegisterEvent(
            function()
                events[#events + 1] = "connected"
                nm:SendMessage("Role.Echo", "a\0b\255")
            end,
            function(attempted) events[#events + 1] = "failed:" .. tostring(attempted) end,
            function(reason) events[#events + 1] = "disconnected:" .. reason end,
            function(cmd, data)
                events[#events + 1] = cmd .. ":" .. #data .. ":" .. data:byte(3)
                nm:DisConnect(DT.Initiative)
            end)
        nm:Connect("127.0.0.1", PORT)
        connectingSeen = nm.isConnecting or nm.isRunning  -- loopback may complete at once
    )",
                 "net_script");
    // The message holds the four bytes a, 0, b and 255, and Lua counts from 1, so byte(3) is b,
    // which is 98. The embedded zero and the byte above 127 must both survive the trip through the
    // binding and back. The script closes from inside its own receive callback.
    ASSERT_TRUE(PumpUntil("connected|Role.Echo:4:98|disconnected:1"));
    env.DoString(R"(
        local nm = KDV.Network.NetworkManager.Instance()
        assert(connectingSeen == true)
        assert(nm.isRunning == false and nm.IP == "127.0.0.1" and nm.Port == PORT)
        nm:Connect("not-an-address", 1)
        KDV.Network.NetworkHelper.Log("from the scripts")
    )",
                 "net_script2");
    // No frame is stepped after the second script, so the refusal of a malformed address must
    // reach the callback within Connect itself.
    EXPECT_EQ(Events(), "connected|Role.Echo:4:98|disconnected:1|failed:false");
    EXPECT_TRUE(fx.log.Contains("<color=#BA58FF>网络</color>：from the scripts"));
}

TEST_F(NetworkManagerLuaTest, NilCallbacksAreSkipped) {
    // The refused Connect would call the failure callback, which is nil here. The entry "ok" is
    // written last, so it appears only if every earlier line of the script ran without an error.
    env.DoString(R"(
        events = {}
        local nm = KDV.Network.NetworkManager.Instance()
        nm:RegisterEvent(nil, nil, nil, nil)
        nm:Connect("bad host", 1)
        nm.isRunning = false
        events[1] = "ok"
    )",
                 "nil_callbacks");
    EXPECT_EQ(Events(), "ok");
}

}  // namespace
