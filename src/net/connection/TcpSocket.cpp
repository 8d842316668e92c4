/*
 * Wraps one POSIX TCP socket with a connect that can be polled, a blocking receive and a send with
 * a deadline. BeginConnect makes the descriptor non-blocking, PollConnect is called until the
 * connect ends, and whichever of them sees success switches back to blocking mode for Receive.
 * Close sets closed_, which the polling and sending code checks, and shuts the connection down;
 * the destructor releases the descriptor.
 */
#include "net/connection/TcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

namespace KDV::Network {
namespace {
std::system_error SystemError(int code, const char* what) {
    return std::system_error(code, std::generic_category(), what);
}
}  // namespace

TcpSocket::TcpSocket(bool ipv6, uint64_t generation)
    : fd_(::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), ipv6_(ipv6), generation_(generation) {
    // A throwing constructor skips the destructor, so close is not called with -1.
    if (fd_ < 0) throw SystemError(errno, "socket");
    // With TCP_NODELAY small writes leave at once instead of being held back to be merged with
    // later ones.
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

TcpSocket::~TcpSocket() { ::close(fd_); }

void TcpSocket::SetBlocking(bool blocking) {
    const int flags = ::fcntl(fd_, F_GETFL, 0);
    ::fcntl(fd_, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK));
}

bool TcpSocket::BeginConnect(const std::string& ip, int port) {
    if (port < 0 || port > 65535) throw SystemError(EINVAL, "port out of range");
    // Large and aligned enough for either address family, and zeroed so that fields not set below
    // hold 0.
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (ipv6_) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(static_cast<uint16_t>(port));
        // Accepts address literals of the socket's own family only; a host name or IPv4 text on an
        // IPv6 socket throws EINVAL.
        if (::inet_pton(AF_INET6, ip.c_str(), &a->sin6_addr) != 1) throw SystemError(EINVAL, "address");
        length = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&storage);
        a->sin_family = AF_INET;
        a->sin_port = htons(static_cast<uint16_t>(port));
        if (::inet_pton(AF_INET, ip.c_str(), &a->sin_addr) != 1) throw SystemError(EINVAL, "address");
        length = sizeof *a;
    }
    SetBlocking(false);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&storage), length) == 0) {
        SetBlocking(true);
        connected_ = true;
        return true;
    }
    // EINPROGRESS is the normal answer of a non-blocking connect; the result then comes from
    // PollConnect.
    if (errno != EINPROGRESS) throw SystemError(errno, "connect");
    return false;
}

int TcpSocket::PollConnect(int sliceMs, std::string& error) {
    if (closed_) {
        error = "the socket was closed during the connect";
        return -1;
    }
    pollfd p{fd_, POLLOUT, 0};
    const int ready = ::poll(&p, 1, sliceMs);
    if (ready == 0) return 0;
    if (ready < 0) {
        // A signal cut the wait short, which says nothing about the connect, so it stays pending
        // and the caller polls again.
        if (errno == EINTR) return 0;
        error = std::strerror(errno);
        return -1;
    }
    // Poll only tells that the connect has ended, not how. SO_ERROR holds the outcome, with 0 for
    // success.
    int code = 0;
    socklen_t len = sizeof code;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &code, &len);
    // A Close during the wait can also end the poll without an error code; without this line such
    // a socket would be reported as connected.
    if (code == 0 && closed_) code = ECONNABORTED;
    if (code != 0) {
        error = std::system_error(code, std::generic_category(), "connect").what();
        return -1;
    }
    SetBlocking(true);
    connected_ = true;
    return 1;
}

ssize_t TcpSocket::Receive(uint8_t* buffer, size_t size, std::string& error) {
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer, size, 0);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        error = std::system_error(errno, std::generic_category(), "receive").what();
        return -1;
    }
}

void TcpSocket::SendAll(const uint8_t* data, size_t size, int timeoutMs) {
    // The socket stays blocking for the receive job; each write here is non-blocking and the
    // waits between them share one deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Counts the bytes already taken: if the first write accepts 600 of 1000, the next one starts
    // at offset 600 with 400 left.
    size_t sent = 0;
    while (sent < size) {
        if (closed_) throw SystemError(ENOTCONN, "send");
        // MSG_NOSIGNAL makes a broken connection show up as EPIPE instead of a SIGPIPE, which
        // would end the process by default.
        const ssize_t n = ::send(fd_, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) throw SystemError(errno, "send");
        // Worked out anew before each wait, so slow progress does not extend the limit: with 5000
        // ms in all and 3000 gone, the next poll gets 2000.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) throw SystemError(ETIMEDOUT, "send");
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) throw SystemError(errno, "send");
    }
}

void TcpSocket::Close() {
    // The exchange lets only the first caller shut the socket down. The flag is set before the
    // shutdown, so a thread woken by it already sees closed_ as true.
    if (closed_.exchange(true)) return;
    // Wakes a receive blocked on another thread; ENOTCONN for a socket that never connected.
    ::shutdown(fd_, SHUT_RDWR);
}

}  // namespace KDV::Network
