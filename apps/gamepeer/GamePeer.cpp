/*
 * Runs a loopback TCP server that answers framed messages with correct, damaged, slow or endless
 * frames, to exercise a client's network code. Start binds a free port and launches the accept
 * thread, which gives each accepted socket its own thread and codec. Received bytes go into the
 * codec, which hands whole messages back through DispatchMessage, where the command decides what
 * is written. The threads wait in short slices, so their loops notice stopping_ or the deadline
 * soon. mutex_ guards the thread list and the command log; the counters are atomics that the Wait
 * methods and getters can read from other threads.
 */
#include "GamePeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <string_view>

#include "net/connection/Constants.h"
#include "net/connection/NetworkAnalyze.h"

namespace devserver {
namespace {

using KDV::Network::DisconnectType;
using KDV::Network::NetworkAnalyze;
using Bytes = std::vector<uint8_t>;

// Upper bound of one poll or sleep, and so roughly how long a waiting thread takes to notice a
// stop.
constexpr int kPollSliceMs = 20;

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Text that does not start with a number, or is out of int range, throws in stoi and gives the
// fallback. Digits followed by other text still count: "12ab" is 12.
int ParseCount(const Bytes& payload, int fallback) {
    try {
        return std::stoi(ToText(payload));
    } catch (...) {
        return fallback;
    }
}

// A frame header with the given length field, a short command and no payload bytes.
Bytes HeaderWithLength(int32_t length) {
    Bytes frame = {0x1D, 0xEF, 0, 0, 0, 3, 'l', 'e', 'n'};
    const auto v = static_cast<uint32_t>(length);
    // Most significant byte first: a length of 1 ends the frame with 00 00 00 01, and -1 gives
    // four FF bytes.
    for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<uint8_t>(v >> shift));
    return frame;
}

}  // namespace

// One accepted client: its socket, its codec and what it answers.
class GamePeer::Connection : public KDV::Network::INetworkChannel {
public:
    Connection(GamePeer& peer, int fd) : peer_(peer), fd_(fd), codec_(*this) {}
    // Closes the socket only if Run did not. Run sets fd_ to -1 after its own close, because a
    // second close could hit a descriptor number already reused by another connection.
    ~Connection() override {
        if (fd_ >= 0) ::close(fd_);
    }

    // Runs on the connection's own thread until the client closes, an answer ends the connection,
    // or the peer stops or expires. Only this thread touches open_ and deaf_, so they need no
    // lock.
    void Run(Fault fault) {
        if (fault == Fault::Flood) FloodUntilClosed();
        if (fault == Fault::Deaf) deaf_ = true;
        uint8_t buffer[KDV::Network::Constants::MAX_RECEIVE_SIZE];
        while (open_ && !peer_.stopping_ && !peer_.Expired()) {
            // A deaf connection leaves its data in the socket buffer, so it does not see the
            // client close either. It ends only when the peer stops or expires.
            if (deaf_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(kPollSliceMs));
                continue;
            }
            pollfd p{fd_, POLLIN, 0};
            const int ready = ::poll(&p, 1, kPollSliceMs);
            if (ready <= 0) continue;
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            // 0 means the client closed its side, a negative value is a socket error; both end the
            // connection.
            if (got <= 0) break;
            codec_.Decode(buffer, static_cast<size_t>(got));
        }
        ::close(fd_);
        fd_ = -1;
        // Counted after the close, so once WaitForClosed returns true the counted sockets are
        // already closed on this side.
        ++peer_.closed_;
    }

    // The command is recorded before the answer is written, so a client that has the answer will
    // also find its command in ReceivedCommands. Answers are written on the reading thread, so
    // nothing more is read until they are out.
    void DispatchMessage(const std::string& cmd, const Bytes& data) override {
        peer_.RecordCommand(cmd);
        if (cmd == "peer.burst") return Burst(ParseCount(data, 3));
        if (cmd == "peer.dribble") return Dribble(codec_.Encode("dribble", data));
        if (cmd == "peer.big") return Write(codec_.Encode("big", Pattern(ParseCount(data, 65536))));
        if (cmd == "peer.badmagic") return Write(BadMagic());
        if (cmd == "peer.badsummary") return Write(BadSummary());
        if (cmd == "peer.neglen") return Write(HeaderWithLength(-1));
        if (cmd == "peer.hugelen") return Write(HeaderWithLength(KDV::Network::Constants::DEFAULT_CACHE_BUFF_SIZE + 1));
        if (cmd == "peer.badgzip") return Write(BadGzip());
        if (cmd == "peer.fin") return CloseGracefully();
        if (cmd == "peer.rst") return CloseAbortively();
        if (cmd == "peer.silent") return;
        if (cmd == "peer.flood") return Flood(ParseCount(data, 1000));
        if (cmd == "peer.deaf") {
            deaf_ = true;
            return;
        }
        Write(codec_.Encode(cmd, data));
    }
    void DisConnect(DisconnectType) override { open_ = false; }

private:
    // Each byte depends on its position, so lost or shifted data shows up in a comparison. Index 1
    // gives 31, index 7 gives 217 + 1 = 218, and index 9 gives 279 + 1 = 280, cut to 24. A
    // negative size gives no bytes.
    static Bytes Pattern(int size) {
        Bytes bytes(static_cast<size_t>(std::max(size, 0)));
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((i * 31 + i / 7) & 0xFF);
        return bytes;
    }
    void Burst(int count) {
        Bytes all;
        for (int i = 0; i < count; ++i) {
            auto frame = codec_.Encode("burst", ToBytes(std::to_string(i)));
            all.insert(all.end(), frame.begin(), frame.end());
        }
        Write(all);
    }
    // Small frames in batches of about 64 KiB; a client that stops reading holds the writes.
    void Flood(int count) {
        for (int next = 0; next < count && open_;) {
            Bytes batch;
            // The size is tested before a frame is added, so a batch may pass 64 KiB by part of
            // one frame. Frames are never split between batches.
            for (; next < count && batch.size() < 64 * 1024; ++next) {
                auto frame = codec_.Encode("flood", FloodPayload(next));
                batch.insert(batch.end(), frame.begin(), frame.end());
            }
            Write(batch);
        }
    }
    void FloodUntilClosed() {
        while (open_ && !peer_.stopping_ && !peer_.Expired()) Flood(1000);
    }
    static Bytes FloodPayload(int index) {
        std::string text = std::to_string(index) + " ";
        // Pads to a fixed 64 characters: index 5 becomes "5 " and 62 dots.
        text.resize(64, '.');
        return ToBytes(text);
    }
    // Splits a frame over several sends to exercise reassembly in the client: 10 bytes go out as
    // 3, 3, 3 and 1. The pause makes it likelier that the pieces arrive separately.
    void Dribble(const Bytes& frame) {
        for (size_t at = 0; at < frame.size() && open_; at += 3) {
            Write(Bytes(frame.begin() + at, frame.begin() + std::min(at + 3, frame.size())));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    Bytes BadMagic() {
        auto frame = codec_.Encode("magic", ToBytes("x"));
        frame[0] = 0x12;
        frame[1] = 0x34;
        return frame;
    }
    Bytes BadSummary() {
        auto frame = codec_.Encode("summary", ToBytes("payload"));
        // Adding 1 changes the byte whatever it was, since 255 wraps to 0.
        frame[3] = static_cast<uint8_t>(frame[3] + 1);
        return frame;
    }
    // Marked as compressed, summary right, but the bytes are no gzip stream.
    Bytes BadGzip() {
        auto frame = codec_.Encode("gzip", ToBytes("not a gzip stream"));
        frame[2] = 1;
        return frame;
    }
    // Waits in slices for a client that does not read, so the peer can still stop.
    void Write(const Bytes& bytes) {
        size_t sent = 0;
        while (sent < bytes.size() && open_ && !peer_.stopping_ && !peer_.Expired()) {
            // MSG_DONTWAIT keeps a full send buffer from blocking the thread where it could not
            // see stopping_. MSG_NOSIGNAL turns a write to a closed connection into an error
            // instead of a SIGPIPE that would end the process.
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                pollfd p{fd_, POLLOUT, 0};
                ::poll(&p, 1, kPollSliceMs);
                continue;
            }
            if (n <= 0) {
                open_ = false;
                return;
            }
            sent += static_cast<size_t>(n);
        }
    }
    void CloseGracefully() {
        ::shutdown(fd_, SHUT_WR);
        open_ = false;
    }
    void CloseAbortively() {
        // Linger on with a time of 0 makes the close in Run drop unsent data and send a reset
        // instead of a normal end of stream.
        linger off{1, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &off, sizeof off);
        open_ = false;
    }

    GamePeer& peer_;
    int fd_;
    NetworkAnalyze codec_;
    bool open_ = true;
    bool deaf_ = false;
};

// The lifetime counts from construction, not from Start, on a clock that changes to the system
// time do not move.
GamePeer::GamePeer(std::chrono::milliseconds lifetime) : deadline_(std::chrono::steady_clock::now() + lifetime) {}

GamePeer::~GamePeer() { Stop(); }

bool GamePeer::Start() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads back which one. port_ is
    // set before the accept thread starts.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    port_ = ntohs(addr.sin_port);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
    return true;
}

// The accept thread is joined first, so no connection can be added after the list is taken. A
// second call finds nothing left to do, which lets the destructor follow an explicit Stop.
// stopping_ is never reset, so a stopped peer does not serve again.
void GamePeer::Stop() {
    stopping_ = true;
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<ConnectionThread> threads;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock but joined outside it: a connection thread may still need
        // mutex_ in RecordCommand, and joining while holding it would deadlock.
        threads.swap(connectionThreads_);
    }
    for (auto& t : threads) t.thread.join();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
    }
}

void GamePeer::AcceptLoop() {
    while (!stopping_ && !Expired()) {
        ReapFinished();
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, kPollSliceMs) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++accepted_;
        // Shared by the list entry and the thread, so the flag stays valid when the vector moves
        // its entries. It is set after the Connection is destroyed.
        auto finished = std::make_shared<std::atomic<bool>>(false);
        std::lock_guard lock(mutex_);
        connectionThreads_.push_back({std::thread([this, fd, finished, fault = fault_.load()] {
                                          Connection(*this, fd).Run(fault);
                                          *finished = true;
                                      }),
                                      finished});
    }
}

void GamePeer::ReapFinished() {
    std::vector<ConnectionThread> done;
    {
        std::lock_guard lock(mutex_);
        // Running threads stay in front in their order, and the finished tail is moved out. The
        // joins then happen outside the lock and are short, as the flag is the last thing a thread
        // sets.
        auto first = std::stable_partition(connectionThreads_.begin(), connectionThreads_.end(),
                                           [](const ConnectionThread& t) { return !*t.finished; });
        std::move(first, connectionThreads_.end(), std::back_inserter(done));
        connectionThreads_.erase(first, connectionThreads_.end());
    }
    for (auto& t : done) t.thread.join();
}

size_t GamePeer::connectionThreadCount() const {
    std::lock_guard lock(mutex_);
    return connectionThreads_.size();
}

void GamePeer::RecordCommand(const std::string& cmd) {
    std::lock_guard lock(mutex_);
    received_.push_back(cmd);
}

std::vector<std::string> GamePeer::ReceivedCommands() const {
    std::lock_guard lock(mutex_);
    return received_;
}

bool GamePeer::Expired() const { return std::chrono::steady_clock::now() >= deadline_; }

// Returns true at once if the count is already reached, even with a time-out of zero. The count
// covers the peer's whole life, not just the time since the call.
bool GamePeer::WaitForClosed(int count, std::chrono::milliseconds timeout) const {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (closed_.load() < count) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool GamePeer::WaitForReceived(size_t count, std::chrono::milliseconds timeout) const {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (ReceivedCommands().size() < count) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace devserver
