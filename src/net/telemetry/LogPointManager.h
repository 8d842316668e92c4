#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "net/http/HttpHelper.h"
#include "net/telemetry/LogPointEventData.h"

// Telemetry: records are queued and posted one at a time, in order, to the strategy
// server's "/log" until each is answered with exactly "success". Nothing in intranet mode.
// The queue holds at most MaxQueuedRecords: past that the oldest records not being posted
// give way, and one error line tells how many once the server takes records again.
class LogPointManager : public Singleton<LogPointManager> {
public:
    // What the platform manager knows; none once the application has begun to quit.
    struct PlatformInfo {
        std::optional<std::string> userId;  // login data's userId; none without login data
        std::string accountUid;
        std::string gameUid;
        std::string afid;
        std::string dev;                       // login data's device id
        std::optional<std::string> partnerId;  // SDK application configuration
        std::optional<std::string> gameId;
    };
    // What the platform manager knows, registered by the start-up (until then a record
    // carries no login data).
    struct Sources {
        std::function<std::optional<PlatformInfo>()> platform;
    };
    static constexpr double RetryDelaySeconds = 1.0;
    static constexpr size_t MaxDeviceNameLength = 50;
    static constexpr size_t MaxQueuedRecords = 1000;
    static constexpr size_t PostsInTurn = 16;

    Sources& sources() { return sources_; }

    void Init() override;
    std::string GetClientPlayerUid() const;

    void SendLogPoint(const LogPointEventData& data);
    void SendLogPoint(const LogPointEventData& data, const std::string& key, const std::string& value);
    void SendLogPoint(const LogPointEventData& data, StringDictionary& content);
    void SendLogPoint(const std::string& eventId, const std::string& logType, int step);
    void SendLogPoint(const std::string& eventId, const std::string& logType, int step, const std::string& key,
                      const std::string& value);
    void SendLogPoint(const std::string& eventId, const std::string& logType, int step, StringDictionary& content);
    // Core: adds the device and account fields and queues. Throws std::invalid_argument when
    // the content already holds a key the record adds itself.
    void SendLogPoint(StringDictionary& content);

    std::string GetAccount() const;
    std::string GetAccountUid() const;
    std::string GetGameUid() const;
    static std::string GetNetType();
    static std::string GetDeviceName();
    static std::string GetOSVersion();
    static std::string GetAppVersion();
    static std::string GetGameVersion();
    static std::string GetSystemMemory();
    static std::string GetDeviceModel();
    static std::string GetCPUName();
    static std::string GetGPUMemory();
    std::string GetAppsflyerId() const;
    std::string GetChannelId() const;
    std::string GetGameId() const;
    std::string GetDeviceUid() const;

    // Fields, in the order the system declares them.
    std::string logUrl;
    std::string deviceUid;
    bool isDoSending = false;
    std::deque<StringDictionary> mLogQueue;

    LogPointManager();
    ~LogPointManager() override;

private:
    void StartSender();
    void PostHead();
    void PostInTurn();
    void OnReply();
    void RetryLater();
    void Enqueue(StringDictionary record);
    void ReportDropped();
    std::optional<PlatformInfo> Platform() const;

    Sources sources_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int retryTicker_ = 0;
    // Posts of the oldest records, in queue order; each goes once the one before is acknowledged.
    std::deque<std::shared_ptr<HttpHelper::PostResult>> posting_;
    size_t dropped_ = 0;  // records given way since the last report
    bool readingIntranetSwitch_ = false;
};
