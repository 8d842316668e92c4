/*
 * Takes one TCP connection from connect to close and reports each stage to the registered
 * callbacks. Connect numbers a new socket and leaves the waiting to the I/O thread;
 * CompleteConnect sets the flags and starts ReceiveLoop, which queues raw chunks for the main
 * thread, where OnChunk feeds the codec and complete messages reach DispatchMessage. SendMessage
 * encodes and writes on the calling thread. DisConnect zeroes the current generation, which is how
 * the other threads learn that their socket is out of use. Callbacks should be registered before
 * Connect, since an unset one is skipped silently.
 */
#include "net/connection/NetworkManager.h"

#include <arpa/inet.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>

#include "core/Loom.h"
#include "net/connection/Constants.h"
#include "net/connection/NetworkHelper.h"
#include "net/connection/NetworkPing.h"
#include "net/connection/SocketIoThread.h"
#include "net/connection/TcpSocket.h"

namespace KDV::Network {
namespace {

using platform::engine::Ref;
constexpr int kConnectPollSliceMs = 20;
constexpr const char* kDroppedDuringConnect = "the socket was dropped before its connect completed";
// DisConnect does not signal the condition variable, so a waiting receive job wakes at this
// interval to ask whether its connection still exists.
constexpr auto kBacklogCheckSlice = std::chrono::milliseconds(50);

// The received bytes of one receive job that wait for the main thread.
class ReceiveBacklog {
public:
    void Add(size_t bytes) {
        std::lock_guard lock(mutex_);
        bytes_ += bytes;
    }
    void Remove(size_t bytes) {
        {
            std::lock_guard lock(mutex_);
            bytes_ -= bytes;
        }
        drained_.notify_one();
    }
    // Returns once the backlog is below `limit`, or once `stillCurrent` answers false (the
    // connection went away; its queued chunks may never run).
    template <class Predicate>
    void WaitForRoom(size_t limit, Predicate stillCurrent) {
        // The check comes before a read, so the total can pass the limit by less than one chunk:
        // 1048575 waiting plus 4096 read makes 1052671.
        std::unique_lock lock(mutex_);
        while (bytes_ >= limit && stillCurrent()) drained_.wait_for(lock, kBacklogCheckSlice);
    }

private:
    std::mutex mutex_;
    std::condition_variable drained_;
    size_t bytes_ = 0;
};

enum class AddressKind { None, V4, V6 };

// inet_pton takes numeric addresses only, so a host name yields None and is not looked up. The
// buffer has the IPv6 size, which also holds an IPv4 address.
AddressKind LiteralKind(const std::string& ip) {
    unsigned char buffer[sizeof(in6_addr)];
    if (::inet_pton(AF_INET, ip.c_str(), buffer) == 1) return AddressKind::V4;
    if (::inet_pton(AF_INET6, ip.c_str(), buffer) == 1) return AddressKind::V6;
    return AddressKind::None;
}

// Main-thread items catch their own failures, so none reaches the dispatcher.
template <class Fn>
void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        NetworkHelper::LogError(std::string(what) + " " + e.what());
    } catch (...) {
        NetworkHelper::LogError(std::string(what) + " unknown exception");
    }
}

}  // namespace

NetworkManager::NetworkManager() : analyze_(*this), io_(std::make_unique<SocketIoThread>()) {}

NetworkManager::~NetworkManager() {
    if (socket_) socket_->Close();
    io_.reset();  // joins the I/O thread; a pending connect sees its socket closed
}

bool NetworkManager::isRunning() const { return state_->isRunning.load(); }
// Changes the flag alone and leaves the socket open; false makes the receive job leave its loop
// and SendMessage return without sending.
void NetworkManager::SetisRunning(bool value) { state_->isRunning = value; }
bool NetworkManager::isConnecting() const { return state_->isConnecting.load(); }
void NetworkManager::SetisConnecting(bool value) { state_->isConnecting = value; }

void NetworkManager::RegisterEvent(ConnectSuccessed connected, ConnectFailed failed, Disconnected disconnected,
                                   ReceiveMessage message) {
    onConnectSuccessed = std::move(connected);
    onConnectFailed = std::move(failed);
    onDisconnected = std::move(disconnected);
    onReceiveMessage = std::move(message);
}

// onConnectFailed gets false when no attempt was made (bad address, already running) and true when
// one was made and failed. A repeated call while connecting reports nothing, because the pending
// attempt brings its own result.
void NetworkManager::Connect(const std::string& ip, int port) {
    AttachProbe(ip);
    IP_ = ip;
    Port_ = port;
    const AddressKind kind = LiteralKind(ip);
    if (kind == AddressKind::None) {
        NetworkHelper::LogError("无效地址 " + ip);
        ReportConnectFailed(false);
        return;
    }
    if (state_->isRunning) {
        NetworkHelper::Log("客户端Tcp已经启动");
        ReportConnectFailed(false);
        return;
    }
    if (state_->isConnecting) {
        NetworkHelper::Log("正在尝试连接中…… 忽略重复连接");
        return;
    }
    analyze_.Clear();
    DropFailedSocket();
    try {
        // Numbers start at 1, which keeps 0 free to mean no socket.
        auto socket = std::make_shared<TcpSocket>(kind == AddressKind::V6, ++lastGeneration_);
        {
            std::lock_guard lock(state_->transition);
            socket_ = socket;
            state_->currentGeneration = socket->generation();
        }
        NetworkHelper::Log("开始连接Tcp");
        // Set before Post: the completion clears it on another thread, and setting it afterwards
        // could leave it stuck at true.
        state_->isConnecting = true;
        const bool connectedAtOnce = socket->BeginConnect(ip, port);
        // The task shares ownership of the state and the socket, so both can outlive the manager,
        // which is itself reached only through self.Get() on the main thread.
        io_->Post([state = state_, socket, self = Ref<NetworkManager>(this),
                   connectedAtOnce](const std::atomic<bool>& stopping) {
            CompleteConnect(state, socket, self, connectedAtOnce, stopping);
        });
    } catch (const std::exception& e) {
        state_->isConnecting = false;
        NetworkHelper::LogError("连接Tcp失败 " + IP_ + " " + e.what());
        ReportConnectFailed(true);
    }
}

void NetworkManager::CompleteConnect(std::shared_ptr<SharedState> state, std::shared_ptr<TcpSocket> socket,
                                     Ref<NetworkManager> self, bool connectedAtOnce,
                                     const std::atomic<bool>& stopping) {
    std::string error;
    int result = connectedAtOnce ? 1 : 0;
    // 0 means still pending, 1 connected, anything else failed. A stop request ends the wait with
    // no callback.
    while (result == 0) {
        if (stopping) return;
        result = socket->PollConnect(kConnectPollSliceMs, error);
    }
    const uint64_t generation = socket->generation();
    if (result == 1) {
        bool current = false;
        {
            // DisConnect takes the same lock. Without it, a disconnect between the comparison and
            // the stores would be overwritten, leaving isRunning true with no socket.
            std::lock_guard lock(state->transition);
            current = state->currentGeneration == generation;
            if (current) {
                state->isConnecting = false;
                state->isRunning = true;
            }
        }
        if (current) {
            // Queued before the job starts, so it runs before the first chunk is decoded.
            Loom::QueueOnMainThread([self, generation] {
                if (auto* manager = self.Get()) manager->OnConnected(generation);
            });
            Loom::RunAsync([state, socket, self] { ReceiveLoop(state, socket, self); });
            return;
        }
        // Closed or replaced while it connected: the attempt still ends, and it ends failed.
        error = kDroppedDuringConnect;
    } else {
        // A newer attempt may already own the flags, so a stale failure must not reset them.
        std::lock_guard lock(state->transition);
        if (state->currentGeneration == generation) {
            state->isRunning = false;
            state->isConnecting = false;
        }
    }
    Loom::QueueOnMainThread([self, error] {
        auto* manager = self.Get();
        if (!manager) return;
        Guarded("connect failed callback", [&] {
            NetworkHelper::LogError("连接Tcp失败 " + error);
            manager->ReportConnectFailed(true);
        });
    });
}

void NetworkManager::ReceiveLoop(std::shared_ptr<SharedState> state, std::shared_ptr<TcpSocket> socket,
                                 Ref<NetworkManager> self) {
    // Each job owns its buffer: a later connection's job never shares it.
    uint8_t buffer[Constants::MAX_RECEIVE_SIZE];
    const uint64_t generation = socket->generation();
    auto backlog = std::make_shared<ReceiveBacklog>();
    auto stillCurrent = [&] { return state->isRunning && state->currentGeneration == generation && !socket->closed(); };
    std::string failure;
    while (state->isRunning && state->currentGeneration == generation) {
        backlog->WaitForRoom(MaxReceiveBacklogBytes, stillCurrent);
        if (!socket->Connected()) {
            failure = "Tcp连接关闭了";
            break;
        }
        std::string error;
        const ssize_t got = socket->Receive(buffer, sizeof buffer, error);
        if (got == 0) {
            failure = "接收数据为空";
            break;
        }
        if (got < 0) {
            failure = error;
            break;
        }
        // Counted before queueing; the main thread could otherwise run Remove first and wrap the
        // unsigned total.
        backlog->Add(static_cast<size_t>(got));
        // The bytes are copied because the next Receive reuses the buffer. Remove runs even for a
        // stale chunk or a destroyed manager, so the count still drains.
        Loom::QueueOnMainThread([self, generation, backlog, chunk = std::vector<uint8_t>(buffer, buffer + got)] {
            if (auto* manager = self.Get()) manager->OnChunk(generation, chunk);
            backlog->Remove(chunk.size());
        });
    }
    // Queued behind the chunks already read, so those are decoded before the disconnect. If the
    // loop ended because the flags changed, there is no failure to report.
    if (!failure.empty())
        Loom::QueueOnMainThread([self, generation, failure] {
            if (auto* manager = self.Get()) manager->OnReceiveFailed(generation, failure);
        });
    Loom::QueueOnMainThread([self] {
        if (self.Get()) NetworkHelper::Log("Tcp接收线程退出");
    });
}

bool NetworkManager::IsCurrent(uint64_t generation) const { return socket_ && socket_->generation() == generation; }

void NetworkManager::OnConnected(uint64_t generation) {
    if (!IsCurrent(generation)) {
        // Dropped by the scripts before they heard of the connect: for them the attempt failed.
        Guarded("connect failed callback", [&] {
            NetworkHelper::LogError(std::string("连接Tcp失败 ") + kDroppedDuringConnect);
            ReportConnectFailed(true);
        });
        return;
    }
    if (!state_->isRunning) return;
    Guarded("connected callback", [&] {
        if (onConnectSuccessed) onConnectSuccessed();
    });
}

// A chunk from an old socket must not reach the codec: it would step the new connection's receive
// counter, and later summaries would be checked with the wrong key.
void NetworkManager::OnChunk(uint64_t generation, const std::vector<uint8_t>& chunk) {
    if (!state_->isRunning || !IsCurrent(generation)) return;
    Guarded("decode", [&] { analyze_.Decode(chunk); });
}

// A late failure of a replaced socket goes no further than the log; acting on it would close the
// connection that took its place.
void NetworkManager::OnReceiveFailed(uint64_t generation, const std::string& message) {
    NetworkHelper::Log("接收服务端数据异常 " + message);
    if (!IsCurrent(generation)) return;
    Guarded("disconnect", [&] { DisConnect(DisconnectType::ReceiveMessage); });
}

// Returns silently while not connected. Any failure closes the connection, an oversized command or
// payload included: after a broken send the peer may hold part of a frame, and the send counter
// has already moved.
void NetworkManager::SendMessage(const std::string& cmd, const std::vector<uint8_t>& data) {
    if (!state_->isRunning) return;
    try {
        if (!socket_) throw std::runtime_error("no socket");
        const auto frame = analyze_.Encode(cmd, data);
        socket_->SendAll(frame.data(), frame.size(), SendTimeoutMs);
    } catch (const std::exception& e) {
        DisConnect(DisconnectType::SendMessage);
        NetworkHelper::Log(std::string("发送数据异常 ") + e.what());
    }
}

// Does nothing without a socket, so a second call brings no second callback. None closes without
// reporting; for other reasons onDisconnected fires once socket, flags and codec are reset, so the
// callback may call Connect at once.
void NetworkManager::DisConnect(DisconnectType type) {
    if (!socket_) return;
    std::shared_ptr<TcpSocket> closing;
    {
        std::lock_guard lock(state_->transition);
        closing = std::move(socket_);
        socket_.reset();
        state_->currentGeneration = 0;
        state_->isRunning = false;
        state_->isConnecting = false;
    }
    // Shut down now to wake the receive job; the descriptor stays open until the job and
    // the connect completion let go of the socket.
    closing->Close();
    closing.reset();
    // Cleared before the callback: a script that reconnects inside it keeps its new counters.
    analyze_.Clear();
    if (type != DisconnectType::None) ReportDisconnected(type);
    NetworkHelper::Log("关闭Tcp连接");
}

void NetworkManager::DispatchMessage(const std::string& cmd, const std::vector<uint8_t>& data) {
    if (onReceiveMessage) onReceiveMessage(cmd, data);
}

void NetworkManager::OnDestroy() {
    DisConnect(DisconnectType::Initiative);
    Dispose();
}

void NetworkManager::ReportConnectFailed(bool attempted) {
    if (onConnectFailed) onConnectFailed(attempted);
}

void NetworkManager::ReportDisconnected(DisconnectType type) {
    if (onDisconnected) onDisconnected(type);
}

// Zeroing the generation under the lock makes a late completion of the old attempt see itself as
// stale.
void NetworkManager::DropFailedSocket() {
    // A socket kept from a failed attempt is closed before a new one replaces it.
    if (!socket_) return;
    std::lock_guard lock(state_->transition);
    socket_->Close();
    socket_.reset();
    state_->currentGeneration = 0;
}

// Reuses the NetworkPing already on the scene object if there is one, so reconnecting only changes
// its address.
void NetworkManager::AttachProbe(const std::string& ip) {
    auto* probe = sceneObject()->GetOrAddComponent<NetworkPing>();
    probe->IP = ip;
}

}  // namespace KDV::Network
