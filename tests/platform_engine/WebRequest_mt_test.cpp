// The web-request I/O thread against many transfers at once, aborts and early releases.
#include "platform/engine/WebRequest.h"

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
    for (int i = 0; i < 24; ++i) {
        auto r = i % 2 ? WebRequest::Get(server.baseUrl() + "/strategy", WebRequest::MiB)
                       : WebRequest::Post(server.baseUrl() + "/log", "{\"i\":" + std::to_string(i) + "}", "text/plain", WebRequest::MiB);
        r->SetCompleted([&](WebRequest&) { ++completed; });
        r->SendWebRequest();
        requests.push_back(r);
    }
    requests[3]->Abort();
    for (int i = 0; i < 8; ++i) WebRequest::Post(server.baseUrl() + "/log", "{}", "text/plain", WebRequest::MiB)->SendWebRequest();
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
    for (int i = 0; i < 24; i += 2) EXPECT_EQ(requests[i]->text(), "success") << "request " << i << ": " << requests[i]->error();
}

// The local server's HTTP library is not built with the thread sanitizer; its own thread
// pool's hand-offs are invisible to it. Races inside it are not ours to judge.
extern "C" const char* __tsan_default_suppressions() { return "race:libcpp-httplib.so\ncalled_from_lib:libcpp-httplib.so\n"; }
