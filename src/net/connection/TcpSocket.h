#pragma once
#include <sys/types.h>
#include <atomic>
#include <cstdint>
#include <string>

namespace KDV::Network {

// One TCP stream socket of the game connection. The descriptor is closed only when the last
// holder (the manager, its connect completion, its receive job) lets go, so a descriptor
// number is never reused while a job of this socket can still read from it. Close() shuts
// the socket down at once, which wakes a blocked receive and a pending connect. Each socket
// carries a generation number that tells whether it is still the connection's current one.
class TcpSocket {
public:
    // Throws std::system_error when the socket cannot be created.
    TcpSocket(bool ipv6, uint64_t generation);
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    uint64_t generation() const { return generation_; }
    // Starts a non-blocking connect; throws std::system_error when it fails at once.
    // Answers true when the connect already completed.
    bool BeginConnect(const std::string& ip, int port);
    // Waits up to `sliceMs` for the pending connect: 1 done, 0 still pending, -1 failed
    // (`error` then holds the reason).
    int PollConnect(int sliceMs, std::string& error);
    // Blocking receive of up to `size` bytes: > 0 bytes read, 0 closed by the peer, < 0 an
    // error (`error` holds it).
    ssize_t Receive(uint8_t* buffer, size_t size, std::string& error);
    // Writes every byte, waiting at most `timeoutMs` in all for a peer that reads too slowly
    // or not at all; throws std::system_error on failure (ETIMEDOUT once the time is up).
    void SendAll(const uint8_t* data, size_t size, int timeoutMs);
    // Shuts both directions down; the descriptor stays open until destruction.
    void Close();
    // Connected and not closed by us.
    bool Connected() const { return connected_.load() && !closed_.load(); }
    bool closed() const { return closed_.load(); }

private:
    void SetBlocking(bool blocking);
    int fd_;
    bool ipv6_;
    uint64_t generation_;
    std::atomic<bool> connected_{false};
    std::atomic<bool> closed_{false};
};

}  // namespace KDV::Network
