// The game connection against the loopback game peer: real sockets, real threads.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "GamePeer.h"
#include "TestSupport.h"
#include "core/Loom.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/NetworkPing.h"
#include "platform/engine/scene/SceneObject.h"

namespace {

using namespace KDV::Network;
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using platform::engine::LogType;

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
std::string ToText(const Bytes& b) { return std::string(b.begin(), b.end()); }

// A port nothing listens on: bound, then closed again.
int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets bind pick an unused one. getsockname then writes the chosen
    // port back into this structure, still in network byte order.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Socket work happens on other threads, but callbacks are seen only when the test calls into the
// manager or steps a frame. Tests use that: a check made with no frame in between proves a report
// was synchronous, while a check after PumpUntil covers reports that were queued.
class NetworkManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The singletons are reset before anything uses them, so no queued action or manager of
        // the previous test carries over. Loom is created again before the peer starts and before
        // the manager can hand it work.
        Loom::ResetForTests();
        NetworkManager::ResetForTests();
        Loom::Instance();
        ASSERT_TRUE(peer.Start());
        manager = NetworkManager::Instance();
        ASSERT_NE(manager, nullptr);
        Register(manager);
        fx.Step();
    }
    void TearDown() override {
        // A test may have destroyed the manager or set the pointer to null, so both are checked.
        // None closes without a report, and the two frames let queued items run while the fixture
        // is still alive.
        if (manager && !manager->IsDestroyed()) manager->DisConnect(DisconnectType::None);
        fx.Step(2);
        peer.Stop();
    }

    // Each callback turns its arguments into one string in events, so a test can compare the
    // complete order of reports with a single vector. Messages go to their own list, which keeps
    // traffic out of that comparison.
    void Register(NetworkManager* m) {
        m->RegisterEvent(NetworkManager::ConnectSuccessed::FromCallable([this] { events.push_back("connected"); }),
                         NetworkManager::ConnectFailed::FromCallable(
                             [this](bool attempted) { events.push_back(attempted ? "failed:true" : "failed:false"); }),
                         NetworkManager::Disconnected::FromCallable([this](DisconnectType t) {
                             events.push_back(std::string("disconnected:") + DisconnectTypeName(t));
                             // The hook runs after the event is recorded, so whatever it triggers,
                             // such as a new Connect, lands behind the disconnect in events.
                             if (onDisconnected) onDisconnected(t);
                         }),
                         NetworkManager::ReceiveMessage::FromCallable(
                             [this](const std::string& cmd, const Bytes& data) { messages.emplace_back(cmd, data); }));
    }

    // Steps frames until the condition holds; 30 s of real time at most.
    template <class Pred>
    bool PumpUntil(Pred pred, std::chrono::milliseconds limit = 30s) {
        // The limit is real time, because sockets and threads do not follow the simulated frame
        // clock. The condition is tested before the first step, so one that already holds runs no
        // frame.
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            fx.Step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Used after the awaited event has been seen: the extra frames give a wrong second report the
    // chance to arrive before events is compared.
    void Pump(int frames) {
        for (int i = 0; i < frames; ++i) {
            fx.Step();
            std::this_thread::sleep_for(1ms);
        }
    }
    bool Has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    size_t CountOf(const std::string& e) const { return std::count(events.begin(), events.end(), e); }
    // Has looks through the whole list, so an older "connected" entry would end the wait at once.
    // Tests that connect repeatedly clear events first. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void ConnectAndWait() {
        manager->Connect("127.0.0.1", peer.port());
        ASSERT_TRUE(PumpUntil([&] { return Has("connected"); }));
        ASSERT_TRUE(manager->isRunning());
    }
    // Index of the first log entry containing the text at or after `from`; -1 when none.
    int LogIndex(const std::string& text, int from = 0) const {
        const auto entries = fx.log.entries();
        for (int i = from; i < static_cast<int>(entries.size()); ++i)
            if (entries[i].text.find(text) != std::string::npos) return i;
        return -1;
    }

    kdvtest::EngineFixture fx;
    devserver::GamePeer peer{20s};
    NetworkManager* manager = nullptr;
    std::vector<std::string> events;
    std::vector<std::pair<std::string, Bytes>> messages;
    std::function<void(DisconnectType)> onDisconnected;
};

TEST_F(NetworkManagerTest, ConnectsThenEchoesBurstsDribblesAndBigReplies) {
    manager->Connect("127.0.0.1", peer.port());
    EXPECT_TRUE(manager->isConnecting() || manager->isRunning());  // loopback may complete at once
    EXPECT_TRUE(fx.log.Contains("开始连接Tcp"));
    ASSERT_TRUE(PumpUntil([&] { return Has("connected"); }));
    EXPECT_EQ(manager->IP(), "127.0.0.1");
    EXPECT_EQ(manager->Port(), peer.port());
    EXPECT_FALSE(manager->isConnecting());

    manager->SendMessage("Role.Echo", ToBytes("hello"));
    manager->SendMessage("peer.burst", ToBytes("5"));
    manager->SendMessage("peer.dribble", ToBytes("slowly"));
    manager->SendMessage("peer.big", ToBytes("1048576"));
    // One echo, five burst frames, one dribble and one big reply make eight messages. They must
    // arrive in the order of the requests, so the indices are 0 for the echo, 1 to 5 for the
    // burst, 6 and 7 for the last two.
    ASSERT_TRUE(PumpUntil([&] { return messages.size() == 8; }));
    EXPECT_EQ(messages[0].first, "Role.Echo");
    EXPECT_EQ(ToText(messages[0].second), "hello");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(messages[1 + i].first, "burst");
        EXPECT_EQ(ToText(messages[1 + i].second), std::to_string(i));
    }
    EXPECT_EQ(messages[6].first, "dribble");
    EXPECT_EQ(ToText(messages[6].second), "slowly");
    EXPECT_EQ(messages[7].first, "big");
    EXPECT_EQ(messages[7].second.size(), 1048576u);
    // The counters count frames, not bytes: four requests went out and eight replies came in, the
    // dribbled and the 1 MiB reply counting once each.
    EXPECT_EQ(manager->analyze().sndKey(), 4);
    EXPECT_EQ(manager->analyze().rcvKey(), 8);
    EXPECT_EQ(events, (std::vector<std::string>{"connected"}));
}

TEST_F(NetworkManagerTest, ServerGracefulCloseReportsReceiveMessageInOrder) {
    ConnectAndWait();
    manager->SendMessage("peer.fin", {});
    // The exit line of the receive thread is the last one expected, so waiting for it rather than
    // for the event lets the whole shutdown finish before the order is checked.
    ASSERT_TRUE(PumpUntil([&] { return fx.log.Contains("Tcp接收线程退出"); }));
    Pump(3);
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "disconnected:ReceiveMessage"}));
    const int failure = LogIndex("接收服务端数据异常 接收数据为空");
    const int closed = LogIndex("关闭Tcp连接");
    const int exited = LogIndex("Tcp接收线程退出");
    // LogIndex gives -1 for a missing entry. Once the first index is known to be at least 0, each
    // following "less than" also proves that the later line exists.
    ASSERT_GE(failure, 0);
    EXPECT_LT(failure, closed);
    EXPECT_LT(closed, exited);
    EXPECT_FALSE(manager->isRunning());
    EXPECT_FALSE(manager->hasSocket());
    // Disconnecting sets the receive counter back to 0, so the next connection counts from the
    // start.
    EXPECT_EQ(manager->analyze().rcvKey(), 0);
}

TEST_F(NetworkManagerTest, ServerResetReportsReceiveMessage) {
    ConnectAndWait();
    manager->SendMessage("peer.rst", {});
    ASSERT_TRUE(PumpUntil([&] { return Has("disconnected:ReceiveMessage"); }));
    Pump(3);
    // The failed receive may be noticed in more than one place during the shutdown, yet the
    // scripts must hear of it once.
    EXPECT_EQ(CountOf("disconnected:ReceiveMessage"), 1u);
}

TEST_F(NetworkManagerTest, SendOnAResetConnectionReportsSendMessage) {
    ConnectAndWait();
    manager->SendMessage("peer.rst", {});
    // No frame may be stepped between the reset and the next send. A frame could deliver the
    // receive failure first, and the connection would then end with ReceiveMessage instead of
    // SendMessage.
    ASSERT_TRUE(peer.WaitForClosed(1, 3s));
    std::this_thread::sleep_for(20ms);  // the reset reaches the client socket
    manager->SendMessage("Role.Echo", ToBytes("lost"));
    // Checked without stepping a frame: the failing send closes the connection and reports it
    // before SendMessage returns.
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "disconnected:SendMessage"}));
    EXPECT_TRUE(fx.log.Contains("发送数据异常 "));
    ASSERT_TRUE(PumpUntil([&] { return fx.log.Contains("Tcp接收线程退出"); }));
    Pump(3);
    // The old job's failure only writes its line.
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "disconnected:SendMessage"}));
}

TEST_F(NetworkManagerTest, BadFramesFromTheServerCloseWithTheirReason) {
    struct Case {
        const char* command;
        const char* reason;
        const char* warning;
    };
    // Every row breaks one part of a frame. Only the bad summary has a reason of its own; the
    // others end with ReceiveMessage and are told apart by their warning. The length 4194305 is
    // one byte above 4 MiB, so it tests the limit from just outside.
    const Case cases[] = {
        {"peer.badsummary", "disconnected:Summary", "Close channel because of invalid summary:"},
        {"peer.badmagic", "disconnected:ReceiveMessage", "Close channel because of magic not match: 0x1234"},
        {"peer.neglen", "disconnected:ReceiveMessage", "invalid data length:-1"},
        {"peer.hugelen", "disconnected:ReceiveMessage", "invalid data length:4194305"},
        {"peer.badgzip", "disconnected:ReceiveMessage", "invalid compressed data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The same manager serves all rows, so both lists are emptied before reconnecting. A
        // leftover "connected" would satisfy ConnectAndWait too early and spoil the count of two
        // events below.
        events.clear();
        messages.clear();
        ConnectAndWait();
        manager->SendMessage(c.command, {});
        ASSERT_TRUE(PumpUntil([&] { return events.size() == 2; }));
        Pump(3);
        EXPECT_EQ(events, (std::vector<std::string>{"connected", c.reason}));
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(fx.log.Contains(LogType::Warning, c.warning));
        EXPECT_FALSE(manager->isRunning());
    }
}

TEST_F(NetworkManagerTest, RefusedConnectReportsFailureAndKeepsTheFailedSocketUntilDisconnect) {
    manager->Connect("127.0.0.1", FreePort());
    // The flag is true when an attempt was really started and then failed. Addresses refused at
    // once report false instead.
    ASSERT_TRUE(PumpUntil([&] { return Has("failed:true"); }));
    EXPECT_TRUE(fx.log.Contains(LogType::Error, "连接Tcp失败 "));
    EXPECT_FALSE(manager->isRunning());
    EXPECT_FALSE(manager->isConnecting());
    // A failed attempt leaves its socket in place, so hasSocket alone does not mean there is a
    // connection; isRunning has to be asked as well.
    EXPECT_TRUE(manager->hasSocket());
    // A new attempt replaces (and closes) the failed socket and works.
    ConnectAndWait();
    EXPECT_EQ(events, (std::vector<std::string>{"failed:true", "connected"}));
}

TEST_F(NetworkManagerTest, FailedSocketClosedByDisconnectReportsTheReason) {
    manager->Connect("127.0.0.1", FreePort());
    ASSERT_TRUE(PumpUntil([&] { return Has("failed:true"); }));
    manager->DisConnect(DisconnectType::Initiative);
    // The leftover socket is enough for DisConnect to report its reason, although this connection
    // was never established.
    EXPECT_EQ(events, (std::vector<std::string>{"failed:true", "disconnected:Initiative"}));
    EXPECT_FALSE(manager->hasSocket());
}

TEST_F(NetworkManagerTest, ImmediateRefusalsAndIgnoredRepeats) {
    manager->Connect("localhost", peer.port());
    // A host name is not resolved but refused inside Connect, before a socket exists. The address
    // is stored all the same, and the ping probe is added with it.
    EXPECT_EQ(events, (std::vector<std::string>{"failed:false"}));
    EXPECT_TRUE(fx.log.Contains(LogType::Error, "无效地址 localhost"));
    EXPECT_EQ(manager->IP(), "localhost");
    EXPECT_FALSE(manager->hasSocket());
    auto probes = manager->sceneObject()->GetComponents<NetworkPing>();
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0]->IP, "localhost");

    events.clear();
    manager->Connect("127.0.0.1", peer.port());
    ASSERT_TRUE(PumpUntil([&] { return Has("connected"); }));
    manager->Connect("127.0.0.1", peer.port());  // while running
    // A repeated Connect on a running connection reports "failed:false" but leaves that connection
    // alone, so this entry does not mean that the connection is lost.
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "failed:false"}));
    EXPECT_TRUE(fx.log.Contains("客户端Tcp已经启动"));
    // The client can see the connection established before the peer has counted it, so the count
    // is waited for. The exact check that follows shows that the repeat opened no second
    // connection.
    EXPECT_TRUE(PumpUntil([&] { return peer.acceptedCount() >= 1; }));
    EXPECT_EQ(peer.acceptedCount(), 1);
    // Three calls to Connect still leave a single probe on the object, and it carries the latest
    // address.
    EXPECT_EQ(manager->sceneObject()->GetComponents<NetworkPing>().size(), 1u);
    EXPECT_EQ(manager->sceneObject()->GetComponent<NetworkPing>()->IP, "127.0.0.1");
}

TEST_F(NetworkManagerTest, QuietDisconnectsAndSendsWithoutAConnection) {
    manager->DisConnect(DisconnectType::Initiative);  // no socket: nothing
    manager->SendMessage("Role.Echo", ToBytes("early"));
    EXPECT_TRUE(events.empty());
    ConnectAndWait();
    manager->DisConnect(DisconnectType::None);
    EXPECT_EQ(events, (std::vector<std::string>{"connected"}));
    EXPECT_FALSE(manager->isRunning());
    manager->SendMessage("Role.Echo", ToBytes("late"));
    Pump(5);
    // Neither the send before the connection nor the one after the disconnect may reach the peer,
    // and neither may produce an event.
    EXPECT_TRUE(peer.ReceivedCommands().empty());
}

TEST_F(NetworkManagerTest, ScriptDisconnectReportsOnceAndTheJobOnlyLogs) {
    ConnectAndWait();
    manager->DisConnect(DisconnectType::Initiative);
    ASSERT_TRUE(PumpUntil([&] { return fx.log.Contains("Tcp接收线程退出"); }));
    Pump(3);
    // The job either wakes from its receive (a failure line) or sees the closed connection
    // at the top of its loop; either way it reports nothing to the scripts.
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "disconnected:Initiative"}));
    EXPECT_LE(fx.log.CountContaining("接收服务端数据异常 "), 1u);
}

TEST_F(NetworkManagerTest, ReconnectInsideTheDisconnectedCallbackGetsAWorkingConnection) {
    ConnectAndWait();
    manager->SendMessage("Role.Echo", ToBytes("first"));
    ASSERT_TRUE(PumpUntil([&] { return messages.size() == 1; }));
    onDisconnected = [&](DisconnectType) {
        onDisconnected = nullptr;
        manager->Connect("127.0.0.1", peer.port());
    };
    manager->SendMessage("peer.fin", {});
    ASSERT_TRUE(PumpUntil([&] { return CountOf("connected") == 2; }));
    Pump(5);  // the old socket's late items arrive and change nothing
    ASSERT_TRUE(manager->isRunning());
    manager->SendMessage("Role.Echo", ToBytes("second"));
    ASSERT_TRUE(PumpUntil([&] { return messages.size() == 2; }));
    EXPECT_EQ(ToText(messages[1].second), "second");
    // Counters of the new connection started at 0 and were not reset afterwards.
    EXPECT_EQ(manager->analyze().sndKey(), 1);
    EXPECT_EQ(manager->analyze().rcvKey(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "disconnected:ReceiveMessage", "connected"}));
}

TEST_F(NetworkManagerTest, DisconnectDuringAnAttemptThenReportsConnectFailed) {
    // A listener whose accept queue is full leaves further connects pending.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    std::vector<int> fillers;
    // The fillers are non-blocking, so their connect calls return at once while they take up the
    // places in the queue. Nobody calls accept on this listener, so the places stay taken.
    for (int i = 0; i < 3; ++i) {
        int f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(f, reinterpret_cast<sockaddr*>(&a), sizeof a);
        fillers.push_back(f);
    }
    std::this_thread::sleep_for(20ms);
    manager->Connect("127.0.0.1", ntohs(a.sin_port));
    Pump(3);
    // How many connections a backlog of 0 admits depends on the kernel. If the attempt is no
    // longer pending, the rest of the test has nothing to observe, so it is skipped after its
    // sockets are closed.
    if (!manager->isConnecting()) {
        for (int f : fillers) ::close(f);
        ::close(listener);
        GTEST_SKIP() << "the connect completed at once on this kernel";
    }
    manager->Connect("127.0.0.1", peer.port());  // while connecting: nothing but the address
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(fx.log.Contains("正在尝试连接中…… 忽略重复连接"));
    // The ignored repeat has already overwritten the stored port, although the pending attempt
    // still goes to the old one.
    EXPECT_EQ(manager->Port(), peer.port());
    EXPECT_EQ(peer.acceptedCount(), 0);
    manager->DisConnect(DisconnectType::Initiative);
    EXPECT_EQ(events, (std::vector<std::string>{"disconnected:Initiative"}));
    // Dropping an attempt gives two reports: the disconnect at once from DisConnect, and the
    // failed connect later, when the pending job ends. Callers must expect the second after the
    // first.
    ASSERT_TRUE(PumpUntil([&] { return Has("failed:true"); }));
    EXPECT_EQ(events, (std::vector<std::string>{"disconnected:Initiative", "failed:true"}));
    EXPECT_FALSE(manager->isRunning());
    EXPECT_FALSE(manager->isConnecting());
    for (int f : fillers) ::close(f);
    ::close(listener);
}

TEST_F(NetworkManagerTest, OverlongCommandFailsThroughTheSendPath) {
    ConnectAndWait();
    manager->SendMessage(std::string(65536, 'c'), {});
    // The failure comes out of SendMessage itself, as no frame is stepped, and it ends the
    // connection in the same way as a broken socket does.
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "disconnected:SendMessage"}));
    EXPECT_TRUE(fx.log.Contains("发送数据异常 "));
}

TEST_F(NetworkManagerTest, DestroyingTheManagerDisconnectsWithInitiative) {
    ConnectAndWait();
    platform::engine::SceneObject::Destroy(manager->sceneObject());
    // The event is expected once this frame has run. The callbacks are still registered then, so
    // the scripts hear of the destruction as an ordinary Initiative disconnect.
    fx.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "disconnected:Initiative"}));
    // Cleared so that TearDown does not touch the destroyed manager.
    manager = nullptr;
    Pump(5);  // late items of the gone manager do nothing
    EXPECT_TRUE(peer.WaitForClosed(1, 3s));
}

TEST_F(NetworkManagerTest, APeerThatStopsReadingEndsTheSendWithinItsTimeOut) {
    ConnectAndWait();
    manager->SendMessage("peer.deaf", {});
    // The peer must have taken the command before the bulk data starts, otherwise it might still
    // be reading normally.
    ASSERT_TRUE(peer.WaitForReceived(1, 5s));
    // Frames that do not compress, until the peer's buffers are full and a send has to wait.
    std::mt19937 random(7);
    // Each payload is 1 MiB, so the loop offers at most 200 MiB. The seed is fixed, which makes
    // the bytes the same in every run.
    Bytes payload(1 << 20);
    for (auto& b : payload) b = static_cast<uint8_t>(random());
    // Without a time-out the send that finds the buffers full never returns.
    for (int i = 0; i < 200 && !Has("disconnected:SendMessage"); ++i) manager->SendMessage("bulk", payload);
    ASSERT_TRUE(Has("disconnected:SendMessage"));
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "disconnected:SendMessage"}));
    EXPECT_FALSE(manager->isRunning());
    const int closedAt = LogIndex("关闭Tcp连接");
    const int failedAt = LogIndex("发送数据异常 send: Connection timed out");
    ASSERT_GE(closedAt, 0);
    EXPECT_GT(failedAt, closedAt) << "the disconnect comes first, then the line";
    manager->SendMessage("bulk", payload);
    EXPECT_EQ(events.size(), 2u) << "nothing more is sent or reported once disconnected";
}

TEST_F(NetworkManagerTest, AFloodOfSmallFramesWaitsInTheSocketUntilTheMainThreadDrainsIt) {
    ConnectAndWait();
    // About 10 MiB of 80-byte frames, far more than the backlog the main thread may owe.
    constexpr int count = 130000;
    manager->SendMessage("peer.flood", ToBytes(std::to_string(count)));
    ASSERT_TRUE(peer.WaitForReceived(1, 5s));
    std::this_thread::sleep_for(1500ms);  // no frame runs: the receive job has to stop reading
    const size_t owed = Loom::QueuedActionCount();
    EXPECT_GT(owed, 0u);
    // If every chunk were full, the backlog limit divided by 4096 would be the number of waiting
    // actions. The factor of two leaves room for chunks that arrive shorter.
    EXPECT_LE(owed, 2 * NetworkManager::MaxReceiveBacklogBytes / 4096) << "chunks of at most 4096 bytes wait";
    ASSERT_TRUE(PumpUntil([&] { return messages.size() >= count; }, 60s));
    ASSERT_EQ(messages.size(), static_cast<size_t>(count));
    // The samples are the frames 0, 1, 65000 and 129999. Each text starts with its own number
    // followed by a space, so a lost, doubled or swapped frame before a sample would shift it.
    for (int i : {0, 1, count / 2, count - 1}) {
        const std::string text = ToText(messages[i].second);
        EXPECT_EQ(text.substr(0, text.find(' ')), std::to_string(i)) << "every frame, in order";
    }
    EXPECT_TRUE(manager->isRunning());
}

TEST_F(NetworkManagerTest, EveryAttemptDroppedWhileConnectingEndsWithConnectFailed) {
    // Dropped at once, the connect may already have completed on the I/O thread: it still
    // reports the attempt as failed, after the disconnect.
    for (int i = 0; i < 100; ++i) {
        events.clear();
        manager->Connect("127.0.0.1", peer.port());
        manager->DisConnect(DisconnectType::Initiative);
        ASSERT_TRUE(PumpUntil([&] { return Has("failed:true"); }, 5s))
            << "attempt " << i << ": " << testing::PrintToString(events);
        Pump(2);
        // Exactly these two entries are allowed. A "connected" would mean that a connect completed
        // on the other thread had been announced after the script dropped it.
        ASSERT_EQ(events, (std::vector<std::string>{"disconnected:Initiative", "failed:true"})) << "attempt " << i;
        ASSERT_FALSE(manager->isRunning());
    }
    ConnectAndWait();  // the connection still works
}

TEST_F(NetworkManagerTest, ThePeerLetsGoOfTheThreadsOfFinishedConnections) {
    for (int i = 0; i < 10; ++i) {
        events.clear();
        ConnectAndWait();
        manager->DisConnect(DisconnectType::None);
    }
    ASSERT_TRUE(peer.WaitForClosed(10, 5s));
    // The peer may count a connection as closed shortly before its thread is gone, so the thread
    // count is polled for up to 5 s instead of being read once.
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (peer.connectionThreadCount() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(peer.connectionThreadCount(), 0u);
    events.clear();
    ConnectAndWait();
    manager->SendMessage("echo", ToBytes("x"));
    ASSERT_TRUE(PumpUntil([&] { return messages.size() == 1; }));
    EXPECT_EQ(peer.connectionThreadCount(), 1u) << "a live connection keeps its thread";
}

}  // namespace
