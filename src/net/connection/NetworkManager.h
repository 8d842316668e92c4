#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/events/Delegate.h"
#include "net/connection/DisconnectType.h"
#include "net/connection/INetworkChannel.h"
#include "net/connection/NetworkAnalyze.h"

namespace KDV::Network {

class SocketIoThread;
class TcpSocket;

// The client's single TCP connection to the game server's gateway, driven by the scripts.
// Main thread: Connect, SendMessage, DisConnect, every callback and every codec call. The
// connect completion runs on the socket layer's I/O thread and the receive loop as a Loom
// job; both only change the two flags and queue work for the main thread. Every queued item
// belongs to the socket it came from (its generation number) and changes nothing once that
// socket is no longer the current one.
class NetworkManager : public MonoSingleton<NetworkManager>, public INetworkChannel {
public:
    using ConnectSuccessed = Delegate<>;
    using ConnectFailed = Delegate<bool>;
    using Disconnected = Delegate<DisconnectType>;
    using ReceiveMessage = Delegate<const std::string&, const std::vector<uint8_t>&>;

    // A send waits this long in all for a peer that does not read, then fails.
    static constexpr int SendTimeoutMs = 3000;
    // Received bytes queued for the main thread and not yet decoded; past this the receive job
    // stops reading until the frames drain them.
    static constexpr size_t MaxReceiveBacklogBytes = 1024 * 1024;

    NetworkManager();
    ~NetworkManager() override;

    const std::string& IP() const { return IP_; }
    int Port() const { return Port_; }
    bool isRunning() const;
    void SetisRunning(bool value);
    bool isConnecting() const;
    void SetisConnecting(bool value);

    void RegisterEvent(ConnectSuccessed onConnectSuccessed, ConnectFailed onConnectFailed, Disconnected onDisconnected,
                       ReceiveMessage onReceiveMessage);
    void Connect(const std::string& ip, int port);
    void SendMessage(const std::string& cmd, const std::vector<uint8_t>& data);
    void DisConnect(DisconnectType type) override;
    void DisConnect_Editor(DisconnectType) {}
    void DispatchMessage(const std::string& cmd, const std::vector<uint8_t>& data) override;

    NetworkAnalyze& analyze() { return analyze_; }
    bool hasSocket() const { return socket_ != nullptr; }

    void OnDestroy() override;

    // Flags and currency shared with the socket threads.
    struct SharedState {
        std::atomic<bool> isRunning{false};
        std::atomic<bool> isConnecting{false};
        std::atomic<uint64_t> currentGeneration{0};  // 0: no current socket
        std::mutex transition;                       // a completion's currency check and its flag change are one step
    };

private:
    static void CompleteConnect(std::shared_ptr<SharedState> state, std::shared_ptr<TcpSocket> socket,
                                platform::engine::Ref<NetworkManager> self, bool connectedAtOnce,
                                const std::atomic<bool>& stopping);
    static void ReceiveLoop(std::shared_ptr<SharedState> state, std::shared_ptr<TcpSocket> socket,
                            platform::engine::Ref<NetworkManager> self);
    bool IsCurrent(uint64_t generation) const;
    void OnConnected(uint64_t generation);
    void OnChunk(uint64_t generation, const std::vector<uint8_t>& chunk);
    void OnReceiveFailed(uint64_t generation, const std::string& message);
    void AttachProbe(const std::string& ip);
    void ReportConnectFailed(bool attempted);
    void ReportDisconnected(DisconnectType type);
    void DropFailedSocket();

    std::string IP_;
    int Port_ = 0;
    std::shared_ptr<TcpSocket> socket_;
    NetworkAnalyze analyze_;
    std::shared_ptr<SharedState> state_ = std::make_shared<SharedState>();
    uint64_t lastGeneration_ = 0;
    ConnectSuccessed onConnectSuccessed;
    ConnectFailed onConnectFailed;
    Disconnected onDisconnected;
    ReceiveMessage onReceiveMessage;
    std::unique_ptr<SocketIoThread> io_;
};

}  // namespace KDV::Network
