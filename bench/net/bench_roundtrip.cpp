// Request/reply round trips with the loopback game peer through the game connection (I/O
// thread, receive job, main-thread dispatch) beside the floor: the same frames over a plain
// blocking socket to the same peer.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "GamePeer.h"
#include "core/Loom.h"
#include "net/connection/NetworkAnalyze.h"
#include "net/connection/NetworkManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"

namespace {

using namespace KDV::Network;
using Bytes = std::vector<uint8_t>;

// Both callbacks run on this thread from inside engine.Step, which is why connected and replies
// are plain variables without locks. Nothing arrives unless the loops keep stepping.
void BM_RoundTrip_NetworkManager(benchmark::State& state) {
    const int quiet = platform::engine::EngineLog::AddSink([](const platform::engine::LogEntry&) {});
    devserver::GamePeer peer(std::chrono::minutes(5));
    if (!peer.Start()) return state.SkipWithError("peer did not start");
    {
        // The inner block ends the engine's life before the log sink is removed and before the
        // peer is destroyed.
        platform::engine::Engine engine;
        // Called only for its effect: the instance exists before the connection starts, and the
        // result is not used.
        Loom::Instance();
        NetworkManager* manager = NetworkManager::Instance();
        bool connected = false;
        size_t replies = 0;
        // Registered before Connect, so that a quick success cannot come before there is a
        // callback to receive it.
        manager->RegisterEvent(
            NetworkManager::ConnectSuccessed::FromCallable([&] { connected = true; }), nullptr, nullptr,
            NetworkManager::ReceiveMessage::FromCallable([&](const std::string&, const Bytes&) { ++replies; }));
        manager->Connect("127.0.0.1", peer.port());
        // Bounds the wait for the connection to five seconds, after which the benchmark reports an
        // error instead of hanging.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!connected && std::chrono::steady_clock::now() < until) engine.Step(0.0);
        if (!connected) {
            state.SkipWithError("no connection");
        } else {
            // Parentheses matter: this is 64 bytes of value 7, whereas braces would make a vector
            // of the two bytes 64 and 7.
            const Bytes request(64, 7);
            for (auto _ : state) {
                // The goal is relative to the replies seen so far, so one message is in flight at
                // a time. The wait also ends when the manager stops running, so a lost connection
                // does not leave it spinning.
                const size_t want = replies + 1;
                manager->SendMessage("Bench.Echo", request);
                while (replies < want && manager->isRunning()) engine.Step(0.0);
            }
            state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
        }
        manager->DisConnect(DisconnectType::None);
    }
    platform::engine::EngineLog::RemoveSink(quiet);
}
BENCHMARK(BM_RoundTrip_NetworkManager)->UseRealTime();

// Receives what the codec decodes and only counts it; the count is how the floor's read loop knows
// that a whole reply has arrived.
class NullChannel : public INetworkChannel {
public:
    size_t replies = 0;
    void DispatchMessage(const std::string&, const Bytes&) override { ++replies; }
    void DisConnect(DisconnectType) override {}
};

void BM_Floor_RoundTrip_PlainSocket(benchmark::State& state) {
    devserver::GamePeer peer(std::chrono::minutes(5));
    if (!peer.Start()) return state.SkipWithError("peer did not start");
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // TCP_NODELAY turns off the delay that gathers small writes, so each little frame leaves at
    // once and the floor does not time that wait.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(peer.port());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return state.SkipWithError("no connection");
    }
    NullChannel channel;
    // One codec encodes and decodes for the whole connection, because the frames carry counters
    // that must keep running in order.
    NetworkAnalyze codec(channel);
    const Bytes request(64, 7);
    uint8_t buffer[4096];
    for (auto _ : state) {
        const Bytes frame = codec.Encode("Bench.Echo", request);
        ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
        const size_t want = channel.replies + 1;
        // TCP is a byte stream, so one recv may bring only part of a frame. Each piece goes to the
        // codec and the loop reads on until a reply is dispatched. A result of 0 means the peer
        // closed, a negative one an error.
        while (channel.replies < want) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return state.SkipWithError("peer closed");
            codec.Decode(buffer, static_cast<size_t>(n));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    ::close(fd);
}
BENCHMARK(BM_Floor_RoundTrip_PlainSocket)->UseRealTime();

}  // namespace
