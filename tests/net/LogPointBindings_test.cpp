// Script access to telemetry with table contents and to the HTTP helper, over a real loopback
// server; and the telemetry and device-identifier defaults reading the real services.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "DevServer.h"
#include "PumpUntil.h"
#include "assets/patch/PolicyUtil.h"
#include "assets/patch/VersionUtil.h"
#include "core/DebugUtils.h"
#include "core/LogPointSink.h"
#include "net/connection/NetworkUtil.h"
#include "net/connection/NetworkUtil_lua.h"
#include "net/http/HttpHelper_lua.h"
#include "net/telemetry/LogPointManager.h"
#include "platform/engine/io/PrefStore.h"
#include "platform/script/ScriptEnv.h"

using platform::engine::PrefStore;

namespace {
// ordered_json keeps the keys as they stand in the body, where plain nlohmann::json would sort
// them, so a check on this list is a check on the order sent.
std::vector<std::string> Keys(const std::string& body) {
    std::vector<std::string> keys;
    const auto parsed = nlohmann::ordered_json::parse(body);
    for (auto it = parsed.begin(); it != parsed.end(); ++it) keys.push_back(it.key());
    return keys;
}

struct LogPointBindingsTest : ::testing::Test {
    kdvtest::EngineFixture f;
    DevServer server;
    platform::script::ScriptEnv env;
    // The server must be started first, because its base address goes into the policy table and
    // the script global. Init comes after the table is filled, since it takes the log address from
    // there.
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        KDV::Asset::PolicyUtil::ResetSources();
        KDV::Asset::VersionUtil::ResetSources();
        KDV::Asset::PolicyUtil::SetpolicyUrls({{KDV::Asset::PolicyUrlType::Sand_HW, server.baseUrl()}});
        DebugUtils::ResetForTests();
        LogPointManager::ResetForTests();
        LogPointManager::Instance().Init();
        NetworkUtil::ResetPlainPrefs();
        BindNetworkUtil(env);
        BindLogPointManager(env);
        BindHttpHelper(env);
        env.DoString("baseUrl = '" + server.baseUrl() + "'");
    }
    // The sink, the manager, the policy addresses and the preferences are reached through static
    // calls, so whatever one test leaves in them would be met by the next.
    void TearDown() override {
        LogPointSink::Set(nullptr);
        LogPointManager::ResetForTests();
        DebugUtils::ResetForTests();
        KDV::Asset::PolicyUtil::ReloadPolicyUrls();
        KDV::Asset::PolicyUtil::ResetSources();
        PrefStore::CloseCurrentForTests();
    }
    // Waits for both sides: the server may count the last record before the manager has handled
    // its reply, so isDoSending has to drop as well.
    bool Delivered(size_t n) {
        return kdvtest::PumpUntil(
            f, [&] { return server.logRecords().size() >= n && !LogPointManager::Instance().isDoSending; });
    }
};
}  // namespace

TEST_F(LogPointBindingsTest, ATableContentLeadsTheRecordInItsOrder) {
    env.DoString(R"(
        LogPointManager.SendLogPoint("LUA_PAIRS", "CUSTOM_POINT", 7, {{"zeta", "1"}, {"alpha", 2}, {"mid", true}})
        LogPointManager.SendLogPoint("LUA_PLAIN", "CUSTOM_POINT", 8, {b = "x", a = 1.5})
        LogPointManager.SendLogPoint({{"own", "v"}, {"event_type", "RAW"}, {"log_type", "CUSTOM_POINT"}, {"log_step", "9"}})
        LogPointManager.SendLogPoint("LUA_NONE", "CUSTOM_POINT", 1)
    )");
    ASSERT_TRUE(Delivered(4));
    const auto records = server.logRecords();
    const auto first = Keys(records[0]);
    ASSERT_GE(first.size(), 5u);
    // A list of pairs keeps its written order, and the manager's own fields follow it.
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 5),
              (std::vector<std::string>{"zeta", "alpha", "mid", "event_type", "log_type"}));
    const auto body = nlohmann::json::parse(records[0]);
    // Values go out as text whatever their script type: 2 becomes "2" and true becomes "true".
    EXPECT_EQ(body["alpha"], "2");
    EXPECT_EQ(body["mid"], "true");
    EXPECT_EQ(body["log_step"], "7");
    // A plain table has no order of its own: its keys come sorted.
    const auto second = Keys(records[1]);
    EXPECT_EQ(std::vector<std::string>(second.begin(), second.begin() + 3),
              (std::vector<std::string>{"a", "b", "event_type"}));
    EXPECT_EQ(nlohmann::json::parse(records[1])["a"], "1.5");
    // The one-table form takes event_type from the caller, whereas the form with a separate
    // content table refuses that key, as the next test shows.
    EXPECT_EQ(nlohmann::json::parse(records[2])["event_type"], "RAW");
    EXPECT_EQ(Keys(records[3])[0], "event_type");
}

TEST_F(LogPointBindingsTest, BadContentIsAScriptErrorAndNothingIsQueued) {
    // In turn: a table as value, a key given twice, a key the manager fills itself, a function as
    // key, and a step that is not a number.
    const char* bad[] = {
        R"(LogPointManager.SendLogPoint("E", "CUSTOM_POINT", 1, {k = {}}))",
        R"(LogPointManager.SendLogPoint("E", "CUSTOM_POINT", 1, {{"k", "1"}, {"k", "2"}}))",
        R"(LogPointManager.SendLogPoint("E", "CUSTOM_POINT", 1, {event_type = "x"}))",
        R"(LogPointManager.SendLogPoint("E", "CUSTOM_POINT", 1, {[print] = "x"}))",
        R"(LogPointManager.SendLogPoint("E", "CUSTOM_POINT", "step"))",
    };
    for (const char* script : bad) EXPECT_THROW(env.DoString(script), std::exception) << script;
    // No pumping is needed before this check, because a valid call queues its record at once.
    EXPECT_TRUE(LogPointManager::Instance().mLogQueue.empty());
}

TEST_F(LogPointBindingsTest, TheSavedIntranetSwitchStopsTelemetryByDefault) {
    DebugUtils::SetIntranetMode(true);
    env.DoString(R"(LogPointManager.SendLogPoint("E", "CUSTOM_POINT", 1, {{"k", "v"}}))");
    // A record sent while the switch is on is dropped, not kept for later: after switching off,
    // the queue holds one record and not two.
    EXPECT_TRUE(LogPointManager::Instance().mLogQueue.empty());
    DebugUtils::SetIntranetMode(false);
    env.DoString(R"(LogPointManager.SendLogPoint("E", "CUSTOM_POINT", 1, {{"k", "v"}}))");
    EXPECT_EQ(LogPointManager::Instance().mLogQueue.size(), 1u);
}

TEST_F(LogPointBindingsTest, ScriptsPostTablesAndTextsAndGet) {
    int answered = 0;
    env.SetGlobal("noteReply", std::function<void()>([&] { ++answered; }));
    // Storing nil in a Lua table leaves no entry, so the missing case stores the text "nil" to
    // tell a call with nil from no call.
    env.DoString(R"(
        replies = {}
        HttpHelper.PostAsync(baseUrl .. "/log", {{"name", "技能"}, {"n", 3}}, function(body) replies.table = body; noteReply() end)
        HttpHelper.PostAsync(baseUrl .. "/log", '{"raw":"text"}', function(body) replies.text = body; noteReply() end)
        HttpHelper.PostAsync(baseUrl .. "/missing", {{"k", "v"}}, function(body) replies.missing = body or "nil"; noteReply() end)
        HttpHelper.Get(baseUrl .. "/log", function(body) replies.get = body; noteReply() end)
    )");
    // Counts all four callbacks, so the failed post has to call back too.
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return answered == 4; }));
    env.DoString(R"(
        assert(replies.table == "success" and replies.text == "success", "posts answered")
        assert(replies.missing == "nil", "a 404 gives nil")
        assert(type(replies.get) == "string")
    )");
    // The posts run side by side: they may arrive in either order.
    auto records = server.logAttempts();
    std::sort(records.begin(), records.end());
    // The table is sent as JSON with non-ASCII characters escaped and 3 turned into "3", while a
    // text body goes out unchanged. The post to /missing is not among the log attempts.
    EXPECT_EQ(records, (std::vector<std::string>{R"({"name":"\u6280\u80FD","n":"3"})", R"({"raw":"text"})"}));
}

TEST_F(LogPointBindingsTest, TheRandomIdentifierIsAPlainEnginePreference) {
    // With no device identifier to use, GetMacAddress has to fall back on an identifier kept in
    // the preferences.
    f.engine->device().deviceUniqueIdentifier.clear();
    const auto id = NetworkUtil::GetMacAddress();
    EXPECT_EQ(PrefStore::Current().GetString(NetworkUtil::RandomMacAddressKey), id);
    // After reopening the store, the same identifier can come back only if it was really saved; a
    // newly made one would differ.
    PrefStore::Current().ReopenForTests();
    NetworkUtil::ResetPlainPrefs();
    EXPECT_EQ(NetworkUtil::GetMacAddress(), id);
}
