#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devserver {

// A game server stand-in on 127.0.0.1 (ephemeral port) speaking the client's frames, with a
// fresh codec per connection. Every received message is answered by its command:
//   "peer.burst"      payload = count text: that many "burst" frames ("0", "1", ...) in one write
//   "peer.dribble"    the payload echoed as "dribble", written a few bytes at a time
//   "peer.big"        payload = size text: a "big" frame of that many pattern bytes (gzipped
//                     from 4096 bytes on, as the codec does)
//   "peer.badmagic", "peer.badsummary", "peer.neglen", "peer.hugelen", "peer.badgzip":
//                     one damaged frame
//   "peer.fin"        graceful close;  "peer.rst"  abortive close (reset)
//   "peer.silent"     nothing
//   "peer.flood"      payload = count text: that many small "flood" frames (payload: the index,
//                     a space, filler), written as fast as the client takes them
//   "peer.deaf"       from now on this connection reads nothing more
//   anything else     echoed back unchanged
// A fault set for the whole peer applies to every connection from its start (for trying the
// client by hand): Flood sends small frames without end, Deaf never reads.
// The peer stops by itself once `lifetime` has passed, or on Stop / destruction.
class GamePeer {
public:
    enum class Fault { None, Flood, Deaf };

    explicit GamePeer(std::chrono::milliseconds lifetime = std::chrono::seconds(60));
    ~GamePeer();
    GamePeer(const GamePeer&) = delete;
    GamePeer& operator=(const GamePeer&) = delete;

    // Listens and starts accepting; false when the socket could not be set up.
    bool Start();
    void Stop();
    // For connections accepted from now on.
    void SetFault(Fault fault) { fault_ = fault; }
    uint16_t port() const { return port_; }

    int acceptedCount() const { return accepted_.load(); }
    int closedCount() const { return closed_.load(); }
    // Commands received, in order, over all connections.
    std::vector<std::string> ReceivedCommands() const;
    // Blocks until `count` connections were closed by the peer side or the client, or the
    // time-out passes; true when reached.
    bool WaitForClosed(int count, std::chrono::milliseconds timeout) const;
    bool WaitForReceived(size_t count, std::chrono::milliseconds timeout) const;
    // Threads of connections still held; a finished connection's thread is joined and let go
    // at the next accept round.
    size_t connectionThreadCount() const;

private:
    class Connection;
    struct ConnectionThread {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void AcceptLoop();
    void ReapFinished();
    void RecordCommand(const std::string& cmd);
    bool Expired() const;

    std::chrono::steady_clock::time_point deadline_;
    int listenFd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<Fault> fault_{Fault::None};
    std::atomic<int> accepted_{0};
    std::atomic<int> closed_{0};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<ConnectionThread> connectionThreads_;
    std::vector<std::string> received_;
};

}  // namespace devserver
