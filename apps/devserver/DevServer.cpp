#include "DevServer.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <sys/socket.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
// The scenario text with its gateway fields naming ip:port; unchanged when it is no JSON object.
std::string WithGateway(const std::string& answer, const std::string& ip, int port) {
    auto json = nlohmann::json::parse(answer, nullptr, false);
    if (!json.is_object()) return answer;
    json["gateway_host"] = ip;
    json["gateway_ipv4"] = ip;
    json["gateway_port"] = std::to_string(port);
    return json.dump();
}
}  // namespace

DevServer::DevServer(std::string scenarioDir, int port)
    : scenarioDir_(std::move(scenarioDir)), requestedPort_(port), server_(std::make_unique<httplib::Server>()) {
    // One request per connection: the reply closes it, so Stop() never waits on an idle kept-alive
    // connection. The wait for that first request stays long, since a zero wait closes a connection
    // whose request is a few milliseconds late, and the client then sees an empty reply.
    server_->set_keep_alive_max_count(1);
    server_->set_keep_alive_timeout(5);
    // Replies go out at once instead of waiting on the peer's delayed acknowledgement.
    server_->set_tcp_nodelay(true);
    // The library's listen queue holds 5 connections; a burst of transfers past that has its
    // connects dropped and retried a second later. Keep the socket to widen the queue after bind.
    server_->set_socket_options([this](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket_ = sock;
    });
    InstallRoutes();
}

DevServer::~DevServer() { Stop(); }

bool DevServer::Start() {
    if (thread_.joinable()) return true;
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    port_ = requestedPort_ > 0 ? (server_->bind_to_port("127.0.0.1", requestedPort_) ? requestedPort_ : -1)
                               : server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    if (listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Bounded wait for the listener thread to take over the bound socket.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void DevServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stallRelease_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string DevServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void DevServer::SetScenario(const std::string& name) {
    std::lock_guard lock(mutex_);
    scenario_ = name;
    strategyAnswer_.clear();
}

void DevServer::SetStrategyAnswer(std::string json) {
    std::lock_guard lock(mutex_);
    strategyAnswer_ = std::move(json);
}

std::vector<DevServer::Query> DevServer::strategyQueries() const {
    std::lock_guard lock(mutex_);
    return strategyQueries_;
}

std::vector<std::string> DevServer::strategyTargets() const {
    std::lock_guard lock(mutex_);
    return strategyTargets_;
}

void DevServer::SetLogMode(LogMode mode) {
    {
        std::lock_guard lock(mutex_);
        logMode_ = mode;
    }
    stallRelease_.notify_all();
}

void DevServer::SetLogReplyForNext(int count, std::string reply) {
    std::lock_guard lock(mutex_);
    replyCount_ = count;
    reply_ = std::move(reply);
}

std::vector<std::string> DevServer::logRecords() const {
    std::lock_guard lock(mutex_);
    return logRecords_;
}

std::vector<std::string> DevServer::logAttempts() const {
    std::lock_guard lock(mutex_);
    return logAttempts_;
}

size_t DevServer::logRecordCount() const {
    std::lock_guard lock(mutex_);
    return logRecords_.size();
}

size_t DevServer::stalledCount() const {
    std::lock_guard lock(mutex_);
    return stalled_;
}

void DevServer::SetGateway(std::string ip, int port) {
    std::lock_guard lock(mutex_);
    gatewayIp_ = std::move(ip);
    gatewayPort_ = port;
}

void DevServer::InstallRoutes() {
    server_->Get("/strategy", [this](const httplib::Request& req, httplib::Response& res) {
        std::string answer;
        std::string scenario;
        std::string gatewayIp;
        int gatewayPort = 0;
        {
            std::lock_guard lock(mutex_);
            strategyQueries_.emplace_back(req.params.begin(), req.params.end());
            strategyTargets_.push_back(req.target);
            answer = strategyAnswer_;
            scenario = scenario_;
            gatewayIp = gatewayIp_;
            gatewayPort = gatewayPort_;
        }
        if (answer.empty() && IsPlainName(scenario)) {
            answer = ReadFile(std::filesystem::path(scenarioDir_) / (scenario + ".json"));
            if (!answer.empty() && gatewayPort > 0) answer = WithGateway(answer, gatewayIp, gatewayPort);
        }
        if (answer.empty()) {
            res.status = 404;
            res.set_content("no such scenario", "text/plain");
            return;
        }
        res.set_content(answer, "application/json");
    });

    server_->Post("/log", [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        logAttempts_.push_back(req.body);
        if (logMode_ == LogMode::Stall) {
            ++stalled_;
            // Held until released or the server stops; bounded so a forgotten stall ends.
            stallRelease_.wait_for(lock, std::chrono::seconds(30),
                                   [this] { return stopping_ || logMode_ != LogMode::Stall; });
            --stalled_;
            if (stopping_) return;
        }
        if (logMode_ == LogMode::Fail) {
            res.status = 500;
            res.set_content("error", "text/plain");
            return;
        }
        if (replyCount_ > 0) {
            --replyCount_;
            res.set_content(reply_, "text/plain");
            return;
        }
        logRecords_.push_back(req.body);
        res.set_content("success", "text/plain");
    });
}
