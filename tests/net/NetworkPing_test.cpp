/*
 * Checks how a series of ping times becomes statistics and how the component gathers such a series
 * by itself. The table test passes finished lists to Compute, where -1 marks a lost ping. The
 * component test replaces the network with a responder and moves simulated time forward, changing
 * address and reachability between pings. The finished run then passes through the same statistics
 * into one queued log record, which is compared field by field.
 */
#include "net/connection/NetworkPing.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "net/telemetry/LogPointManager.h"
#include "platform/engine/scene/SceneObject.h"

using KDV::Network::NetworkPing;
using platform::engine::Ping;

TEST(NetworkPingStatistic, Table) {
    struct Row {
        std::vector<int> times;
        int loss, avg;
        std::string all;
    };
    const std::vector<Row> rows = {
        {std::vector<int>(10, -1), 10, 0, ""},  {{10, 11}, 0, 10, "10 11 "}, {{11, 12}, 0, 12, "11 12 "},
        {{52, -1, 35, 41}, 1, 43, "35 41 52 "}, {{7}, 0, 7, "7 "},
    };
    for (const auto& row : rows) {
        const auto s = NetworkPing::Compute(row.times);
        EXPECT_EQ(s.lossCount, row.loss);
        EXPECT_EQ(s.average, row.avg);
        EXPECT_EQ(s.all, row.all);
    }
}

namespace {
struct NetworkPingTest : ::testing::Test {
    kdvtest::EngineFixture f;
    void SetUp() override {
        LogPointManager::ResetForTests();
        LogPointManager::Instance().logUrl = "http://127.0.0.1:9/log";
    }
    void TearDown() override {
        // The responder refers to local variables of the test body, so it must be removed before
        // another test can ping.
        Ping::SetResponder({});
        LogPointManager::ResetForTests();
    }
};
}  // namespace

TEST_F(NetworkPingTest, TenPingsOneAfterTheOtherThenOneLogPoint) {
    std::vector<std::string> pinged;
    int n = 0;
    Ping::SetResponder([&](const std::string& ip) -> std::optional<int> {
        pinged.push_back(ip);
        ++n;
        if (n == 3) return 2500;  // later than the 2 s each ping is given
        if (n == 5) return std::nullopt;
        return 10 * n;
    });
    auto obj = platform::engine::SceneObject::Create("Network");
    auto* probe = obj->AddComponent<NetworkPing>();
    probe->IP = "10.0.0.1";
    f.Step(1, 0.1);
    for (int i = 0; i < 200 && probe->pingCurrentTimes < 10; ++i) {
        // The address is read anew for each ping, so a change during the run affects the remaining
        // pings and also the record.
        if (probe->pingCurrentTimes == 6) probe->IP = "10.0.0.2";
        // Set after eight pings, so the last two count as network errors. They are still answered,
        // which is why 90 and 100 remain in the list.
        if (probe->pingCurrentTimes == 8)
            f.engine->application().internetReachability = platform::engine::NetworkReachability::NotReachable;
        f.Step(1, 0.25);
    }
    ASSERT_EQ(probe->pingCurrentTimes, 10);
    EXPECT_EQ(probe->timeList, (std::vector<int>{10, 20, -1, 40, -1, 60, 70, 80, 90, 100}));
    EXPECT_EQ(pinged.front(), "10.0.0.1");
    EXPECT_EQ(pinged.back(), "10.0.0.2");
    EXPECT_EQ(probe->networkErrorTimes, 2);
    EXPECT_FALSE(probe->ping);

    auto& queue = LogPointManager::Instance().mLogQueue;
    ASSERT_EQ(queue.size(), 1u);
    const auto& r = queue.front();
    const std::vector<std::pair<std::string, std::string>> head = {
        {"loss_times", "2"},          {"all_avg", "59"},  {"all", "10 20 40 60 70 80 90 100 "},
        {"network_error_times", "2"}, {"ip", "10.0.0.2"}, {"event_type", "NETWORK_PING"}};
    for (size_t i = 0; i < head.size(); ++i) {
        EXPECT_EQ(r[i].first, head[i].first);
        EXPECT_EQ(r[i].second, head[i].second);
    }
    EXPECT_TRUE(f.log.Contains("PING埋点 loss_count:2 all_avg:59 all:10 20 40 60 70 80 90 100  network_error_times:2"));

    f.Step(40, 0.5);  // one run per component
    EXPECT_EQ(pinged.size(), 10u);
}
