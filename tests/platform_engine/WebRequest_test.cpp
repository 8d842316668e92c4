#include "platform/engine/WebRequest.h"

#include <gtest/gtest.h>

#include "DevServer.h"
#include "PumpUntil.h"

using platform::engine::WebRequest;

namespace {
struct WebRequestTest : ::testing::Test {
    kdvtest::EngineFixture f;
    DevServer server;
    void SetUp() override { ASSERT_TRUE(server.Start()); }
};
}  // namespace

TEST_F(WebRequestTest, GetCompletesOnTheMainThreadInAFrame) {
    server.SetStrategyAnswer(R"({"a":1})");
    auto request = WebRequest::Get(server.baseUrl() + "/strategy?x=1");
    int calls = 0;
    request->SetCompleted([&](WebRequest& r) {
        ++calls;
        EXPECT_EQ(r.result(), WebRequest::Result::Success);
    });
    request->SendWebRequest();
    // Give the transfer time to finish without stepping: nothing is published outside a frame.
    for (int i = 0; i < 200 && server.strategyTargets().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return request->isDone(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), R"({"a":1})");
}

TEST_F(WebRequestTest, StatusAndTransportFailuresAreTold) {
    auto missing = WebRequest::Get(server.baseUrl() + "/nothing-here");
    missing->SendWebRequest();

    DevServer closed;
    ASSERT_TRUE(closed.Start());
    const auto closedUrl = closed.baseUrl() + "/log";
    closed.Stop();
    auto refused = WebRequest::Post(closedUrl, "{}", "text/plain");
    refused->SendWebRequest();

    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return missing->isDone() && refused->isDone(); }));
    EXPECT_EQ(missing->result(), WebRequest::Result::ProtocolError);
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_EQ(platform::engine::HttpStatusName(missing->responseCode()), "NotFound");
    EXPECT_EQ(refused->result(), WebRequest::Result::ConnectionError);
    EXPECT_FALSE(refused->error().empty());
}

TEST_F(WebRequestTest, PostSendsBodyAndContentType) {
    auto request = WebRequest::Post(server.baseUrl() + "/log", R"({"k":"v"})", "text/plain; charset=utf-8");
    request->SendWebRequest();
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return request->isDone(); }));
    EXPECT_EQ(request->text(), "success");
    ASSERT_EQ(server.logRecords().size(), 1u);
    EXPECT_EQ(server.logRecords()[0], R"({"k":"v"})");
}

TEST_F(WebRequestTest, TimeOutRunsOnTheEngineClock) {
    server.SetLogMode(DevServer::LogMode::Stall);
    auto request = WebRequest::Post(server.baseUrl() + "/log", "{}", "text/plain");
    request->SetTimeout(60);
    request->SendWebRequest();
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return server.stalledCount() == 1; }));
    f.Step(1, 30);
    EXPECT_FALSE(request->isDone());
    f.Step(1, 30);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(request->error(), "Request timeout");
    server.SetLogMode(DevServer::LogMode::Succeed);
}

TEST_F(WebRequestTest, OnlyWebSchemesAreFetched) {
    auto request = WebRequest::Get("file:///etc/hostname");
    request->SendWebRequest();
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return request->isDone(); }));
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_TRUE(request->text().empty());
}

TEST_F(WebRequestTest, RequestOutlivingItsEngineIsHarmless) {
    server.SetLogMode(DevServer::LogMode::Stall);
    {
        kdvtest::EngineFixture other;
        auto request = WebRequest::Post(server.baseUrl() + "/log", "{}", "text/plain");
        request->SendWebRequest();
    }
    server.SetLogMode(DevServer::LogMode::Succeed);
    SUCCEED();
}
