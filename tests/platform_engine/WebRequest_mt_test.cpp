// The web-request I/O thread against many transfers at once, aborts and early releases.
#include "platform/engine/io/WebRequest.h"

#include <gtest/gtest.h>

#include "DevServer.h"
#include "PumpUntil.h"

using platform::engine::WebRequest;

TEST(WebRequestThreads, ManyTransfersAbortsAndReleases) {
    kdvtest::EngineFixture f;
    DevServer server;
    ASSERT_TRUE(server.Start());
    std::vector<std::shared_ptr<WebRequest>> requests;
    int completed = 0;
    // Even numbers post and odd ones get, so the loop makes twelve of each.
    for (int i = 0; i < 24; ++i) {
        auto r = i % 2 ? WebRequest::Get(server.baseUrl() + "/strategy", WebRequest::MiB)
                       : WebRequest::Post(server.baseUrl() + "/log", "{\"i\":" + std::to_string(i) + "}", "text/plain",
                                          WebRequest::MiB);
        // The counter needs no lock: completion callbacks run while the engine steps, on this
        // thread, and not on the I/O thread.
        r->SetCompleted([&](WebRequest&) { ++completed; });
        r->SendWebRequest();
        requests.push_back(r);
    }
    // Request 3 is a get, so aborting it leaves the number of log records unchanged. Its callback
    // still runs, which is why 24 completions are expected.
    requests[3]->Abort();
    // The only handle to each of these posts is dropped at the end of the statement, yet they must
    // still arrive: 12 + 8 makes the 20 records.
    for (int i = 0; i < 8; ++i)
        WebRequest::Post(server.baseUrl() + "/log", "{}", "text/plain", WebRequest::MiB)->SendWebRequest();
    // The dropped posts cannot be asked whether they are done, so the server's record count stands
    // in for them.
    EXPECT_TRUE(kdvtest::PumpUntil(f, [&] {
        for (auto& r : requests)
            if (!r->isDone()) return false;
        return server.logRecords().size() >= 12 + 8;
    }));
    int notDone = 0;
    for (auto& r : requests) notDone += !r->isDone();
    EXPECT_EQ(notDone, 0);
    EXPECT_EQ(server.logRecords().size(), 20u);
    EXPECT_EQ(completed, 24);
    EXPECT_EQ(requests[3]->error(), "Request aborted");
    for (int i = 0; i < 24; i += 2)
        EXPECT_EQ(requests[i]->text(), "success") << "request " << i << ": " << requests[i]->error();
}

namespace {
// Posts chained one behind the other, each acknowledged by "success".
std::vector<std::shared_ptr<WebRequest>> PostChain(const DevServer& server, int count) {
    std::vector<std::shared_ptr<WebRequest>> chain;
    for (int i = 0; i < count; ++i) {
        auto r = WebRequest::Post(server.baseUrl() + "/log", "{\"i\":" + std::to_string(i) + "}", "text/plain",
                                  WebRequest::MiB);
        // This reply text is what lets the next request go; a successful HTTP status alone is not
        // enough.
        r->SetAcknowledgement("success");
        // The first post goes out at once, and each later one is tied to its predecessor. That has
        // to happen before push_back, while chain.back() is still the previous request.
        if (chain.empty()) r->SendWebRequest();
        else r->SendAfter(*chain.back());
        chain.push_back(r);
    }
    return chain;
}
}  // namespace

TEST(WebRequestThreads, AChainedRequestGoesOnlyOnceThePreviousIsAcknowledged) {
    kdvtest::EngineFixture f;
    DevServer server;
    ASSERT_TRUE(server.Start());
    auto chain = PostChain(server, 6);
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return chain.back()->isDone(); }));
    EXPECT_EQ(server.logRecords(),
              (std::vector<std::string>{"{\"i\":0}", "{\"i\":1}", "{\"i\":2}", "{\"i\":3}", "{\"i\":4}", "{\"i\":5}"}));
    for (auto& r : chain) EXPECT_EQ(r->text(), "success");

    // One "busy" reply leaves the first post a success in HTTP terms but unacknowledged. The three
    // behind it then fail in turn without reaching the server, so attempts grow by exactly one.
    server.SetLogReplyForNext(1, "busy");
    const size_t before = server.logAttempts().size();
    auto refused = PostChain(server, 4);
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return refused.back()->isDone(); }));
    EXPECT_EQ(refused[0]->result(), WebRequest::Result::Success);
    EXPECT_EQ(refused[0]->text(), "busy");
    for (size_t i = 1; i < refused.size(); ++i) {
        EXPECT_EQ(refused[i]->result(), WebRequest::Result::ConnectionError);
        EXPECT_EQ(refused[i]->error(), "Not sent: the previous request was not acknowledged");
    }
    EXPECT_EQ(server.logAttempts().size(), before + 1) << "nothing behind the refused post was sent";
}

// The local server's HTTP library is not built with the thread sanitizer; its own thread
// pool's hand-offs are invisible to it. Races inside it are not ours to judge.
extern "C" const char* __tsan_default_suppressions() {
    // The sanitizer's runtime finds this function by its unmangled name, hence the C linkage, and
    // reads one rule per line. In a build without the sanitizer nothing calls it.
    return "race:libcpp-httplib.so\ncalled_from_lib:libcpp-httplib.so\n";
}
