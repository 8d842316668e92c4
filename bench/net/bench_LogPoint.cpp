// Telemetry records queued and delivered to the loopback server, against the floor of the
// same bodies posted one after the other with the engine's plain web request.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "DevServer.h"
#include "assets/patch/PolicyUtil.h"
#include "net/http/HttpHelper.h"
#include "net/telemetry/LogPointEvent.h"
#include "net/telemetry/LogPointManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/io/WebRequest.h"

namespace {
constexpr int RecordsPerBatch = 200;

// Members are destroyed in reverse order: the server goes first, then the engine, and the log
// capture outlives both. The URL is set after Start, so it is read from the running server.
struct Loopback {
    platform::engine::LogCapture quiet;
    platform::engine::Engine engine;
    DevServer server;
    Loopback() {
        server.Start();
        KDV::Asset::PolicyUtil::SetpolicyUrls({{KDV::Asset::PolicyUrlType::Sand_HW, server.baseUrl()}});
    }
    // Steps the engine on the calling thread until done() holds. The test comes first, so a
    // condition that already holds costs no step, and there is no time limit. The yield gives
    // other threads a chance to run between steps.
    template <class Done>
    void Pump(Done done) {
        while (!done()) {
            engine.Step(0.0001);
            std::this_thread::yield();
        }
    }
};

void BM_LogPointQueuedAndDelivered(benchmark::State& state) {
    Loopback loop;
    // The manager is a singleton, so it is reset to start without state from another benchmark.
    // Init follows Loopback, which has set the URL by then.
    LogPointManager::ResetForTests();
    auto& manager = LogPointManager::Instance();
    manager.Init();
    // A running total, because the server's record count is not reset between iterations: the
    // second batch waits for 400 records, not 200.
    size_t delivered = 0;
    for (auto _ : state) {
        for (int i = 0; i < RecordsPerBatch; ++i)
            manager.SendLogPoint(LogPointEvent::Network_Ping, "loss_times", std::to_string(i));
        delivered += RecordsPerBatch;
        // Both conditions are needed: the server may have counted the last record while the
        // manager is still busy with it, and the next batch should start from an idle manager.
        loop.Pump([&] { return loop.server.logRecordCount() >= delivered && !manager.isDoSending; });
    }
    state.SetItemsProcessed(static_cast<int64_t>(delivered));
    LogPointManager::ResetForTests();
}
BENCHMARK(BM_LogPointQueuedAndDelivered)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainSequentialPostFloor(benchmark::State& state) {
    Loopback loop;
    LogPointManager::ResetForTests();
    StringDictionary record{{"loss_times", "1"}};
    LogPointManager::Instance().Init();
    // The same record body the manager would send.
    LogPointManager::Instance().SendLogPoint(LogPointEvent::Network_Ping, record);
    // Serialised after SendLogPoint was given the dictionary, so anything that call writes into it
    // is part of the posted text.
    const std::string body = HttpHelper::SerializeDictionary(record);
    const std::string url = loop.server.baseUrl() + "/log";
    // Lets the sample record finish first, so its request does not overlap the timed posts.
    loop.Pump([&] { return !LogPointManager::Instance().isDoSending; });
    size_t posted = 0;
    for (auto _ : state) {
        for (int i = 0; i < RecordsPerBatch; ++i) {
            auto request = platform::engine::WebRequest::Post(url, body, "text/plain; charset=utf-8",
                                                              platform::engine::WebRequest::MiB);
            request->SendWebRequest();
            // Waiting here keeps a single request in flight, which makes the posts strictly
            // sequential.
            loop.Pump([&] { return request->isDone(); });
        }
        posted += RecordsPerBatch;
    }
    state.SetItemsProcessed(static_cast<int64_t>(posted));
    LogPointManager::ResetForTests();
}
BENCHMARK(BM_PlainSequentialPostFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
