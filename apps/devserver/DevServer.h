#pragma once
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

// Local servers for development and tests, on 127.0.0.1 only: the strategy endpoint
// ("/strategy", answered from <scenarioDir>/<scenario>.json) and the telemetry endpoint
// ("/log", stores records and answers "success"; can be told to fail or stall). Further
// hosts add their routes through server() before Start().
class DevServer {
public:
    enum class LogMode { Succeed, Fail, Stall };
    using Query = std::multimap<std::string, std::string>;

    explicit DevServer(std::string scenarioDir = KDV_DEVSERVER_SCENARIOS, int port = 0);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds and starts serving on its own thread; false when the port cannot be bound.
    bool Start();
    void Stop();
    int port() const { return port_; }
    std::string baseUrl() const;
    httplib::Server& server() { return *server_; }

    // Strategy endpoint.
    void SetScenario(const std::string& name);
    // Answers this text instead of a scenario file.
    void SetStrategyAnswer(std::string json);
    // Scenario answers then name this game server: their gateway host, address and port are
    // replaced by it (answers set by SetStrategyAnswer are served as given).
    void SetGateway(std::string ip, int port);
    std::vector<Query> strategyQueries() const;        // decoded parameters, one entry per query
    std::vector<std::string> strategyTargets() const;  // raw request targets (path and query)

    // Telemetry endpoint.
    void SetLogMode(LogMode mode);
    // The next `count` posts are answered with `reply` (status 200) instead of "success".
    void SetLogReplyForNext(int count, std::string reply);
    std::vector<std::string> logRecords() const;   // bodies answered "success", in arrival order
    std::vector<std::string> logAttempts() const;  // every body received
    size_t logRecordCount() const;
    size_t stalledCount() const;

private:
    void InstallRoutes();

    std::string scenarioDir_;
    int requestedPort_;
    int port_ = 0;
    int listenSocket_ = -1;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;

    mutable std::mutex mutex_;
    std::condition_variable stallRelease_;
    std::string scenario_ = "default";
    std::string strategyAnswer_;
    std::string gatewayIp_;
    int gatewayPort_ = 0;
    std::vector<Query> strategyQueries_;
    std::vector<std::string> strategyTargets_;
    LogMode logMode_ = LogMode::Succeed;
    int replyCount_ = 0;
    std::string reply_;
    std::vector<std::string> logRecords_;
    std::vector<std::string> logAttempts_;
    size_t stalled_ = 0;
    bool stopping_ = false;
};
