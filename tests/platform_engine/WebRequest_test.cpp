/*
 * Sends single HTTP requests to a local server started for each test and checks what they report.
 * Transfers run in the background but their outcome is published only while the engine steps, so
 * the tests send a request and then pump frames until it is done. An HTTP error status ends as
 * ProtocolError, while a refused connection, a timeout, a rejected scheme or an oversized body
 * ends as ConnectionError. Server modes and two extra routes bring these cases about.
 */
#include "platform/engine/io/WebRequest.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include "DevServer.h"
#include "PumpUntil.h"

using platform::engine::WebRequest;

namespace {
struct WebRequestTest : ::testing::Test {
    kdvtest::EngineFixture f;
    DevServer server;
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // against a server that did not start.
    void SetUp() override { ASSERT_TRUE(server.Start()); }
};
}  // namespace

TEST_F(WebRequestTest, GetCompletesOnTheMainThreadInAFrame) {
    server.SetStrategyAnswer(R"({"a":1})");
    auto request = WebRequest::Get(server.baseUrl() + "/strategy?x=1", WebRequest::MiB);
    int calls = 0;
    request->SetCompleted([&](WebRequest& r) {
        ++calls;
        EXPECT_EQ(r.result(), WebRequest::Result::Success);
    });
    request->SendWebRequest();
    // Give the transfer time to finish without stepping: nothing is published outside a frame.
    for (int i = 0; i < 200 && server.strategyTargets().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loop above only shows that the request reached the server. This pause gives the answer
    // time to travel back, so that isDone stays false for want of a frame and not for want of an
    // answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return request->isDone(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), R"({"a":1})");
}

TEST_F(WebRequestTest, StatusAndTransportFailuresAreTold) {
    auto missing = WebRequest::Get(server.baseUrl() + "/nothing-here", WebRequest::MiB);
    missing->SendWebRequest();

    // Starting a second server and stopping it yields an address where nothing listens any more.
    // The URL has to be taken while it is still running.
    DevServer closed;
    ASSERT_TRUE(closed.Start());
    const auto closedUrl = closed.baseUrl() + "/log";
    closed.Stop();
    auto refused = WebRequest::Post(closedUrl, "{}", "text/plain", WebRequest::MiB);
    refused->SendWebRequest();

    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return missing->isDone() && refused->isDone(); }));
    EXPECT_EQ(missing->result(), WebRequest::Result::ProtocolError);
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_EQ(platform::engine::HttpStatusName(missing->responseCode()), "NotFound");
    EXPECT_EQ(refused->result(), WebRequest::Result::ConnectionError);
    EXPECT_FALSE(refused->error().empty());
}

TEST_F(WebRequestTest, PostSendsBodyAndContentType) {
    auto request =
        WebRequest::Post(server.baseUrl() + "/log", R"({"k":"v"})", "text/plain; charset=utf-8", WebRequest::MiB);
    request->SendWebRequest();
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return request->isDone(); }));
    EXPECT_EQ(request->text(), "success");
    ASSERT_EQ(server.logRecords().size(), 1u);
    EXPECT_EQ(server.logRecords()[0], R"({"k":"v"})");
}

TEST_F(WebRequestTest, TimeOutRunsOnTheEngineClock) {
    server.SetLogMode(DevServer::LogMode::Stall);
    auto request = WebRequest::Post(server.baseUrl() + "/log", "{}", "text/plain", WebRequest::MiB);
    request->SetTimeout(60);
    request->SendWebRequest();
    // Waits until the server is holding the request, so the timeout strikes a transfer that is
    // really under way.
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return server.stalledCount() == 1; }));
    // Two frames of 30 seconds cross the 60-second limit: the request is still open after the
    // first and has failed after the second. Only engine time counts, so the test does not take a
    // minute.
    f.Step(1, 30);
    EXPECT_FALSE(request->isDone());
    f.Step(1, 30);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(request->error(), "Request timeout");
    server.SetLogMode(DevServer::LogMode::Succeed);
}

TEST_F(WebRequestTest, OnlyWebSchemesAreFetched) {
    // The refusal is also reported through a frame, as a failed request with an empty body, so
    // callers handle it like other failures.
    auto request = WebRequest::Get("file:///etc/hostname", WebRequest::MiB);
    request->SendWebRequest();
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return request->isDone(); }));
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_TRUE(request->text().empty());
}

TEST_F(WebRequestTest, RequestOutlivingItsEngineIsHarmless) {
    server.SetLogMode(DevServer::LogMode::Stall);
    {
        kdvtest::EngineFixture other;
        // Leaving the block drops this handle first and then the engine, while the server is still
        // withholding its answer. No result is checked; the test passes by reaching its end
        // without a crash or a hang.
        auto request = WebRequest::Post(server.baseUrl() + "/log", "{}", "text/plain", WebRequest::MiB);
        request->SendWebRequest();
    }
    server.SetLogMode(DevServer::LogMode::Succeed);
    SUCCEED();
}

namespace {
// Answers of a given size: "/sized?n=" with its length announced, "/chunked?n=" without one.
struct BodyLimitTest : ::testing::Test {
    kdvtest::EngineFixture f;
    DevServer server;
    void SetUp() override {
        // Both handlers copy this lambda, since they run long after SetUp has returned.
        auto sizeOf = [](const httplib::Request& req) { return std::stoul(req.get_param_value("n")); };
        server.server().Get("/sized", [sizeOf](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(sizeOf(req), 'x'), "text/plain");
        });
        server.server().Get("/chunked", [sizeOf](const httplib::Request& req, httplib::Response& res) {
            const size_t total = sizeOf(req);
            // The library calls the provider again and again until done(), and `sent` keeps its
            // value between the calls. Only whole chunks of 64 KiB go out, so a size that is not a
            // multiple is rounded up: n=1000 would send 65536 bytes. A failed write returns false,
            // which ends the answer once the client has gone.
            res.set_chunked_content_provider("text/plain",
                                             [total, sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
                                                 const std::string chunk(64 * 1024, 'y');
                                                 if (sent >= total) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 sent += chunk.size();
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
        });
        ASSERT_TRUE(server.Start());
    }
    std::shared_ptr<WebRequest> Fetch(const std::string& path, size_t bytes, size_t limit) {
        auto request = WebRequest::Get(server.baseUrl() + path + "?n=" + std::to_string(bytes), limit);
        request->SendWebRequest();
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns one.
        EXPECT_TRUE(kdvtest::PumpUntil(f, [&] { return request->isDone(); }));
        return request;
    }
};
}  // namespace

TEST_F(BodyLimitTest, AnAnswerPastTheLimitFailsWithTheLimitNamed) {
    constexpr size_t limit = WebRequest::MiB;
    for (const char* path : {"/sized", "/chunked"}) {
        SCOPED_TRACE(path);
        // Four times the limit is asked for on both routes. "/sized" announces its length in
        // advance, while on "/chunked" the excess shows only as data arrives. Both must give the
        // same error and keep none of the partial body.
        auto request = Fetch(path, 4 * limit, limit);
        EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
        EXPECT_EQ(request->error(), "Response body exceeds the limit of 1048576 bytes");
        EXPECT_TRUE(request->text().empty());
    }
}

TEST_F(BodyLimitTest, AnAnswerOfExactlyTheLimitIsTaken) {
    auto request = Fetch("/sized", 1000, 1000);
    EXPECT_EQ(request->result(), WebRequest::Result::Success);
    EXPECT_EQ(request->text().size(), 1000u);
    // One chunk is exactly 64 KiB, so the first provider call sends the whole body and the second
    // finds sent equal to total and finishes. The limit is therefore inclusive without an
    // announced length too.
    auto chunked = Fetch("/chunked", 64 * 1024, 64 * 1024);
    EXPECT_EQ(chunked->result(), WebRequest::Result::Success);
    EXPECT_EQ(chunked->text().size(), 64u * 1024);
}
