/*
 * Runs the telemetry sender against a loopback server and checks what arrives there: record
 * layout, order, retries, the queue limit and the cases that send nothing. The fixture puts the
 * server's address in the policy table before Init, so the manager posts to it. A test queues
 * records, steps the engine until the server has answered, then reads the bodies back. The
 * server's logAttempts holds the posts it received and logRecords those it acknowledged, so
 * comparing them tells a repeat from a single delivery. The event table is checked at the end
 * without server or engine.
 */
#include "net/telemetry/LogPointManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "DevServer.h"
#include "PumpUntil.h"
#include "assets/patch/PolicyUtil.h"
#include "assets/patch/VersionUtil.h"
#include "core/DebugUtils.h"
#include "core/LogPointSink.h"
#include "net/telemetry/LogPointEvent.h"
#include "platform/engine/io/PrefStore.h"

using platform::engine::LogType;

namespace {
// Reads each value as a string and throws on any other JSON type, so every test that goes through
// here also checks that numbers were sent as text.
std::vector<std::pair<std::string, std::string>> Pairs(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> out;
    const auto parsed = nlohmann::ordered_json::parse(body);
    for (auto it = parsed.begin(); it != parsed.end(); ++it) out.emplace_back(it.key(), it.value().get<std::string>());
    return out;
}
std::vector<std::string> Keys(const std::string& body) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : Pairs(body)) keys.push_back(k);
    return keys;
}
// The marker for a missing key differs from an empty value, which lets a test tell "not sent" from
// "sent empty".
std::string Field(const std::string& body, const std::string& key) {
    for (const auto& [k, v] : Pairs(body))
        if (k == key) return v;
    return "<absent>";
}

struct LogPointManagerTest : ::testing::Test {
    kdvtest::EngineFixture f;
    DevServer server;
    LogPointManager* manager = nullptr;
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        KDV::Asset::PolicyUtil::ResetSources();
        KDV::Asset::VersionUtil::ResetSources();
        KDV::Asset::PolicyUtil::SetpolicyUrls({{KDV::Asset::PolicyUrlType::Sand_HW, server.baseUrl()}});
        LogPointManager::ResetForTests();
        DebugUtils::ResetForTests();
        // Taken after ResetForTests, so the pointer cannot refer to an instance from before the
        // reset.
        manager = &LogPointManager::Instance();
        manager->Init();
    }
    void TearDown() override {
        LogPointSink::Set(nullptr);
        LogPointManager::ResetForTests();
        DebugUtils::ResetForTests();
        KDV::Asset::PolicyUtil::ReloadPolicyUrls();
        KDV::Asset::PolicyUtil::ResetSources();
    }
    // The idle check matters because the tests go on to look at the queue, and the server can have
    // the last record before its reply has been handled here.
    bool Delivered(size_t n) {
        return kdvtest::PumpUntil(f, [&] { return server.logRecords().size() >= n && !manager->isDoSending; });
    }
};
}  // namespace

TEST_F(LogPointManagerTest, InitTakesTheTableAddressAndTheDeviceId) {
    EXPECT_EQ(manager->logUrl, server.baseUrl() + "/log");
    EXPECT_EQ(manager->deviceUid, f.engine->device().deviceUniqueIdentifier);
    // Without a signed-in user from the platform source, the client player id is the device id.
    EXPECT_EQ(manager->GetClientPlayerUid(), f.engine->device().deviceUniqueIdentifier);
}

TEST_F(LogPointManagerTest, RecordLayout) {
    f.engine->application().version = "1.2.0";
    // Replaces the platform source with one that has an account. Its userId comes out as account
    // and its partnerId as channel_id.
    manager->sources().platform = [] {
        LogPointManager::PlatformInfo p;
        p.userId = "user-7";
        p.gameUid = "g-1";
        p.afid = "af-9";
        p.partnerId = "partner";
        return std::optional(p);
    };
    manager->SendLogPoint(LogPointEvent::Network_Ping, "loss_times", "3");
    ASSERT_TRUE(Delivered(1));
    const auto body = server.logRecords()[0];
    // The caller's single pair leads, followed by the 19 fields the manager adds, in this fixed
    // order.
    const std::vector<std::string> expected = {
        "loss_times", "event_type",  "log_type",     "log_step",    "device_uid",   "account", "game_uid",
        "net_type",   "device_name", "os_version",   "app_version", "game_version", "ram",     "device_model",
        "cpu",        "gpu",         "appsflyer_id", "packageName", "channel_id",   "gid"};
    EXPECT_EQ(Keys(body), expected);
    EXPECT_EQ(Field(body, "loss_times"), "3");
    EXPECT_EQ(Field(body, "event_type"), "NETWORK_PING");
    EXPECT_EQ(Field(body, "log_type"), "NETWORK_POINT");
    EXPECT_EQ(Field(body, "log_step"), "10");
    EXPECT_EQ(Field(body, "device_uid"), f.engine->device().deviceUniqueIdentifier);
    EXPECT_EQ(Field(body, "account"), "user-7");
    EXPECT_EQ(Field(body, "net_type"), "Wifi");
    EXPECT_EQ(Field(body, "game_version"), "1.2.0");
    EXPECT_EQ(Field(body, "ram"), std::to_string(f.engine->device().systemMemorySize));
    EXPECT_EQ(Field(body, "channel_id"), "partner");
    // Nobody supplied a gid, so the field is still sent, with a filler text.
    EXPECT_EQ(Field(body, "gid"), "undefine");
}

TEST_F(LogPointManagerTest, CallerKeysAndRefusedKeys) {
    // A name of 51 characters is over the accepted length, so a fixed text is sent in its place.
    f.engine->device().deviceName = std::string(51, 'n');
    f.engine->application().internetReachability =
        platform::engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    // These two keys may be set by the caller: the manager fills them only when they are absent.
    // The dictionary is a named variable because SendLogPoint adds its fields to it.
    StringDictionary own{{"packageName", "mine"}, {"gid", "g"}};
    manager->SendLogPoint(LogPointEvent::Event_GetPolicy, own);
    ASSERT_TRUE(Delivered(1));
    const auto body = server.logRecords()[0];
    EXPECT_EQ(Field(body, "packageName"), "mine");
    EXPECT_EQ(Field(body, "gid"), "g");
    // Without an account the field is left out altogether, unlike channel_id, which gets the
    // filler.
    EXPECT_EQ(Field(body, "account"), "<absent>");
    EXPECT_EQ(Field(body, "device_name"), "device name is to long.");
    EXPECT_EQ(Field(body, "net_type"), "Moblie");
    EXPECT_EQ(Field(body, "channel_id"), "undefine");
    EXPECT_EQ(own.size(), Keys(body).size());  // extended in place

    // These keys belong to the manager. The refusal comes before anything is changed: the
    // dictionary still has its one entry and the queue stays empty.
    for (const char* key : {"event_type", "log_step", "device_uid", "gpu"}) {
        StringDictionary bad{{key, "x"}};
        EXPECT_THROW(manager->SendLogPoint(LogPointEvent::Event_GetPolicy, bad), std::invalid_argument) << key;
        EXPECT_EQ(bad.size(), 1u);
    }
    EXPECT_TRUE(manager->mLogQueue.empty());
}

TEST_F(LogPointManagerTest, RecordsArriveInOrder) {
    for (int i = 0; i < 20; ++i) manager->SendLogPoint("CUSTOM_" + std::to_string(i), "CUSTOM_POINT", i);
    ASSERT_TRUE(Delivered(20));
    const auto records = server.logRecords();
    ASSERT_EQ(records.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Field(records[i], "event_type"), "CUSTOM_" + std::to_string(i));
    EXPECT_EQ(server.logAttempts().size(), 20u);  // one at a time, each once
}

TEST_F(LogPointManagerTest, RepeatsUntilTheReplyIsExactlySuccess) {
    // The comparison is case-sensitive, so "SUCCESS" does not acknowledge the record and it is
    // posted again.
    server.SetLogReplyForNext(3, "SUCCESS");
    manager->SendLogPoint(LogPointEvent::Event_LoadRes);
    manager->SendLogPoint(LogPointEvent::Event_LoadResOver);
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return server.logAttempts().size() == 1; }));
    // Each retry waits a second of engine time.
    ASSERT_TRUE(kdvtest::PumpUntil(
        f, [&] { return server.logAttempts().size() == 2; }, 5.0, 0.05));
    // Two of the three "SUCCESS" replies are used up by now, and this call replaces the third.
    // RES_LOAD is thus posted four times: "SUCCESS" twice, " success " once, then the accepted
    // one. With RES_LOAD_OK that makes five attempts.
    server.SetLogReplyForNext(1, " success ");
    ASSERT_TRUE(Delivered(2));
    const auto attempts = server.logAttempts();
    ASSERT_EQ(attempts.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Field(attempts[i], "event_type"), "RES_LOAD");
    EXPECT_EQ(Field(attempts[4], "event_type"), "RES_LOAD_OK");

    server.SetLogMode(DevServer::LogMode::Fail);  // error statuses are retried too
    manager->SendLogPoint(LogPointEvent::Event_LuaVmInit);
    // Five attempts came before, so seven means that the new record was posted and then repeated
    // at least once.
    ASSERT_TRUE(kdvtest::PumpUntil(
        f, [&] { return server.logAttempts().size() >= 7; }, 5.0, 0.05));
    server.SetLogMode(DevServer::LogMode::Succeed);
    // The server's records add up over the whole test: two from before and this one.
    ASSERT_TRUE(Delivered(3));
    EXPECT_EQ(Field(server.logRecords()[2], "event_type"), "LUA_VM_INIT");
}

TEST_F(LogPointManagerTest, AFullQueueLetsTheOldestGoAndSaysHowManyOnce) {
    server.SetLogMode(DevServer::LogMode::Fail);
    const size_t extra = 50;
    const size_t sent = LogPointManager::MaxQueuedRecords + extra;
    // The loop never steps the engine, so no reply is handled in between and the queue has to
    // overflow by exactly the 50 extra records.
    for (size_t i = 0; i < sent; ++i) manager->SendLogPoint("CUSTOM_" + std::to_string(i), "CUSTOM_POINT", 1);
    // Records already handed out for posting still count towards the limit, since they stay in the
    // queue until acknowledged.
    EXPECT_EQ(manager->mLogQueue.size(), LogPointManager::MaxQueuedRecords);
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return !server.logAttempts().empty(); }));
    server.SetLogMode(DevServer::LogMode::Succeed);
    ASSERT_TRUE(kdvtest::PumpUntil(
        f, [&] { return manager->mLogQueue.empty(); }, 60.0, 0.05));
    const auto records = server.logRecords();
    ASSERT_EQ(records.size(), LogPointManager::MaxQueuedRecords);
    // The records being posted when the queue overflowed stay; the next oldest gave way.
    const size_t posted = LogPointManager::PostsInTurn;
    EXPECT_EQ(Field(records[0], "event_type"), "CUSTOM_0");
    EXPECT_EQ(Field(records[posted - 1], "event_type"), "CUSTOM_" + std::to_string(posted - 1));
    EXPECT_EQ(Field(records[posted], "event_type"), "CUSTOM_" + std::to_string(posted + extra));
    EXPECT_EQ(Field(records.back(), "event_type"), "CUSTOM_" + std::to_string(sent - 1));
    // Fifty records were dropped, yet one line reports them all with their total; a line for each
    // drop would make this count 50.
    EXPECT_EQ(f.log.CountContaining("埋点队列已满"), 1u);
    EXPECT_TRUE(f.log.Contains(LogType::Error, "埋点队列已满，丢弃了最早的 50 条记录"));
}

TEST_F(LogPointManagerTest, TheNextRecordGoesAsSoonAsThePreviousIsAcknowledgedNotAFrameLater) {
    constexpr size_t count = 200;
    for (size_t i = 0; i < count; ++i) manager->SendLogPoint("CUSTOM_" + std::to_string(i), "CUSTOM_POINT", 1);
    // Frames of a 20-frames-a-second game.
    int frames = 0;
    // Ends the loop if the sender gets stuck, so the test fails on the record count and does not
    // hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (manager->isDoSending && std::chrono::steady_clock::now() < deadline) {
        // Engine time and real time both advance by 50 ms a turn. The real sleep gives the server
        // time to answer, and the loop is written out because the frames have to be counted.
        f.Step(1, 0.05);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const auto records = server.logRecords();
    ASSERT_EQ(records.size(), count);
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(Field(records[i], "event_type"), "CUSTOM_" + std::to_string(i));
    EXPECT_EQ(server.logAttempts().size(), count) << "one at a time, each once";
    // A sender that waited for the next frame after each reply would need about 200 frames for 200
    // records. Staying under 100 means more than two records a frame on average.
    EXPECT_LT(frames, static_cast<int>(count) / 2) << "more than one record a frame";
}

TEST_F(LogPointManagerTest, AnUnacknowledgedRecordHoldsBackTheRecordsPostedBehindIt) {
    // Only the first post is answered with "busy"; the following ones are acknowledged as usual.
    server.SetLogReplyForNext(1, "busy");
    for (int i = 0; i < 5; ++i) manager->SendLogPoint("CUSTOM_" + std::to_string(i), "CUSTOM_POINT", 1);
    ASSERT_TRUE(kdvtest::PumpUntil(
        f, [&] { return server.logRecords().size() == 5 && !manager->isDoSending; }, 30.0, 0.05));
    const auto attempts = server.logAttempts();
    // Five records and one repeat make six. Had later records gone out while the first was
    // waiting, either this count or the order checked below would differ.
    ASSERT_EQ(attempts.size(), 6u) << "the records behind the refused one were not sent meanwhile";
    EXPECT_EQ(Field(attempts[0], "event_type"), "CUSTOM_0");
    EXPECT_EQ(Field(attempts[1], "event_type"), "CUSTOM_0");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Field(server.logRecords()[i], "event_type"), "CUSTOM_" + std::to_string(i));
}

TEST_F(LogPointManagerTest, StalledServerHoldsTheQueueAndLosesNothing) {
    server.SetLogMode(DevServer::LogMode::Stall);
    manager->SendLogPoint(LogPointEvent::Event_InitAssets);
    manager->SendLogPoint(LogPointEvent::Event_InitAssetsOver);
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return server.stalledCount() == 1; }));
    // Ten steps of 0.1 add a second of engine time. In that time the unanswered post is not
    // repeated, and the second record does not overtake it.
    f.Step(10, 0.1);
    EXPECT_EQ(server.logAttempts().size(), 1u);
    // Both records are still here, because a record leaves the queue only once it is acknowledged.
    EXPECT_EQ(manager->mLogQueue.size(), 2u);
    server.SetLogMode(DevServer::LogMode::Succeed);
    ASSERT_TRUE(Delivered(2));
    EXPECT_EQ(Field(server.logRecords()[0], "event_type"), "RES_INIT_ASSETS");
    EXPECT_EQ(Field(server.logRecords()[1], "event_type"), "RES_INIT_ASSETS_OK");
}

TEST_F(LogPointManagerTest, StallBeyondTheTimeOutPausesTheSender) {
    server.SetLogMode(DevServer::LogMode::Stall);
    manager->SendLogPoint(LogPointEvent::Event_InitAssets);
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return server.stalledCount() == 1; }));
    // One large step takes engine time past the request limit, so the timeout comes without
    // waiting for it in real time.
    f.Step(1, HttpHelper::RequestTimeoutSeconds + 1);
    // A timeout stops the sender and keeps the record, whereas a wrong reply or an error status
    // makes it retry by itself.
    EXPECT_FALSE(manager->isDoSending);
    EXPECT_TRUE(f.log.Contains(LogType::Error, "发送日志失败 Request timeout"));
    EXPECT_EQ(manager->mLogQueue.size(), 1u);
    server.SetLogMode(DevServer::LogMode::Succeed);
}

TEST_F(LogPointManagerTest, TransportErrorKeepsTheRecordForTheNextSend) {
    // Kept because a second server must later listen on the same port: the manager still posts to
    // the address it took in Init.
    const auto url = server.baseUrl();
    server.Stop();
    manager->SendLogPoint(LogPointEvent::Event_GetPolicy);
    // With nobody listening the post fails, and the sender goes idle instead of retrying.
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return !manager->isDoSending; }));
    EXPECT_TRUE(f.log.Contains(LogType::Error, "发送日志失败 "));
    EXPECT_EQ(manager->mLogQueue.size(), 1u);

    // Takes the text after the last colon, since the scheme has a colon too: an address ending in
    // ":8123" gives 8123.
    DevServer again(KDV_DEVSERVER_SCENARIOS, std::stoi(url.substr(url.rfind(':') + 1)));
    // Another process may have taken the port in between, which says nothing about the manager, so
    // the test is skipped and not failed.
    if (!again.Start()) GTEST_SKIP() << "port taken meanwhile";
    // A new record sets the idle sender going again, and the one kept from before goes out first.
    manager->SendLogPoint(LogPointEvent::Event_GetPolicyOver);
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return again.logRecords().size() == 2 && !manager->isDoSending; }));
    EXPECT_EQ(Field(again.logRecords()[0], "event_type"), "STRATGET_REQ");
    EXPECT_EQ(Field(again.logRecords()[1], "event_type"), "STRATGET_REQ_OK");
}

TEST_F(LogPointManagerTest, IntranetModeAndQuittingSendNothing) {
    DebugUtils::SetIntranetMode(true);
    manager->SendLogPoint(LogPointEvent::Event_GetPolicy);
    DebugUtils::SetIntranetMode(false);
    // An empty result from the platform source makes SendLogPoint queue nothing, even with
    // intranet mode off.
    manager->sources().platform = [] { return std::optional<LogPointManager::PlatformInfo>(); };
    manager->SendLogPoint(LogPointEvent::Event_GetPolicy);
    // Three seconds of engine time, longer than the one-second wait between retries, so that a
    // delayed send would show up.
    f.Step(30, 0.1);
    EXPECT_TRUE(manager->mLogQueue.empty());
    EXPECT_FALSE(manager->isDoSending);
    EXPECT_TRUE(server.logAttempts().empty());
}

TEST_F(LogPointManagerTest, FailedReadOfTheIntranetSwitchDoesNotReportBack) {
    // A stored switch that does not decrypt: reading it fails (and falls back to off).
    platform::engine::PrefStore::Current().SetString("QAR_IntranetMode", "not an encrypted value");
    // Makes DebugUtils forget the value it holds, so that the next send has to read the broken
    // entry from the store.
    DebugUtils::ResetForTests();
    manager->SendLogPoint(LogPointEvent::Event_GetPolicy);
    const auto entries = f.log.entries();
    // The failed read happens inside SendLogPoint. If it were itself reported by telemetry, that
    // would read the switch again, so the message must appear once and the queue must hold just
    // the record sent here.
    const auto reads = std::count_if(entries.begin(), entries.end(), [](const auto& entry) {
        return entry.text.find("初始化本地存储异常 key:QAR_IntranetMode") != std::string::npos;
    });
    EXPECT_EQ(reads, 1);
    ASSERT_EQ(manager->mLogQueue.size(), 1u);
    ASSERT_TRUE(Delivered(1));
    EXPECT_EQ(Field(server.logRecords()[0], "event_type"), "STRATGET_REQ");
}

TEST_F(LogPointManagerTest, CoreSeamSendsByEventName) {
    LogPointSink::Send("Custom_PrefsSave", {{"key", "common_Version"}});
    // An unknown name does not throw; it is reported in the log, and the record before it is still
    // delivered.
    LogPointSink::Send("No_Such_Event", {});
    ASSERT_TRUE(Delivered(1));
    EXPECT_EQ(Field(server.logRecords()[0], "event_type"), "CUSTOM_PREFSSAVE");
    EXPECT_EQ(Field(server.logRecords()[0], "log_type"), "CUSTOM_POINT");
    EXPECT_EQ(Field(server.logRecords()[0], "key"), "common_Version");
    EXPECT_TRUE(f.log.Contains("No_Such_Event"));
}

TEST(LogPointEventTable, NamesTypesAndSteps) {
    EXPECT_EQ(LogPointEvent::All().size(), 43u);
    // The first and last entries are checked as well as the count, which pins both ends of the
    // table's order.
    EXPECT_EQ(LogPointEvent::All().front().first, "Event_RetryTimesOver");
    EXPECT_EQ(LogPointEvent::All().back().first, "Custom_PrefsSave");
    const auto* e = LogPointEvent::Find("Event_CheckBundlesCompleteness_DownloadOK");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->eventType, "RES_CHECKCOMPLETENESS_DOWNLOAD_Ok");
    EXPECT_EQ(e->logStep, 87);
    EXPECT_EQ(LogPointEvent::Network_GetIPError.logType, std::string("NETWORK_POINT"));
    EXPECT_EQ(LogPointEvent::Network_GetIPError.logStep, 11);
    EXPECT_EQ(LogPointEvent::Custom_PrefsSave.logStep, 1000);
    for (const auto& [name, data] : LogPointEvent::All()) {
        // rfind with position 0 can match only at the start of the name, so this is a prefix test.
        // Network and custom events have other log types and are passed over.
        if (name.rfind("Event_", 0) == 0) {
            EXPECT_EQ(data->logType, "LOGIN_POINT") << name;
        }
    }
}
