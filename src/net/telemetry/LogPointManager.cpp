#include "net/telemetry/LogPointManager.h"

#include <stdexcept>

#include "assets/patch/PolicyUtil.h"
#include "assets/patch/VersionUtil.h"
#include "core/DebugUtils.h"
#include "core/Debuger.h"
#include "core/DefineSymbols.h"
#include "core/LogPointSink.h"
#include "net/connection/NetworkUtil.h"
#include "net/telemetry/LogPointEvent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/io/Utf8.h"

using platform::engine::Engine;

namespace {
// Core code sends log points by event field name through the seam.
class ManagerSink : public LogPointSink {
public:
    void SendLogPoint(const std::string& eventName, const Content& content) override {
        const LogPointEventData* data = LogPointEvent::Find(eventName);
        if (!data) {
            Debuger::LogError("未知的埋点事件 " + eventName);
            return;
        }
        StringDictionary record;
        for (const auto& [k, v] : content) record.emplace_back(k, v);
        try {
            LogPointManager::Instance().SendLogPoint(*data, record);
        } catch (const std::exception& e) {
            Debuger::LogError(std::string("埋点被拒绝 ") + e.what());
        }
    }
};

bool Has(const StringDictionary& d, const std::string& key) {
    for (const auto& [k, v] : d)
        if (k == key) return true;
    return false;
}

constexpr const char* OwnKeys[] = {
    "event_type",  "log_type",   "log_step",    "device_uid",   "account", "account_uid",  "game_uid", "net_type",
    "device_name", "os_version", "app_version", "game_version", "ram",     "device_model", "cpu",      "gpu"};

// A record never holds a key twice: refused before anything is added.
void RefuseOwnKeys(const StringDictionary& content, size_t from) {
    for (size_t i = from; i < std::size(OwnKeys); ++i)
        if (Has(content, OwnKeys[i]))
            throw std::invalid_argument(std::string("log point content already holds ") + OwnKeys[i]);
}

platform::engine::Engine* CurrentEngine() { return Engine::HasCurrent() ? &Engine::Current() : nullptr; }
}  // namespace

LogPointManager::LogPointManager() {
    // The platform manager registers the login data; until then a record carries none.
    sources_.platform = [] { return std::optional<PlatformInfo>(PlatformInfo{}); };
}

LogPointManager::~LogPointManager() {
    // A pending retry ticker sees the flag and does nothing.
    *alive_ = false;
}

void LogPointManager::Init() {
    logUrl = KDV::Asset::PolicyUtil::GetEventTrackingUrl_Full();
    deviceUid = Engine::HasCurrent() ? Engine::Current().device().deviceUniqueIdentifier : std::string();
    LogPointSink::Set(std::make_shared<ManagerSink>());
    KDV::Asset::PolicyUtil::sources().resolveGateway = &NetworkUtil::GetIPFromDomain;
}

std::string LogPointManager::GetClientPlayerUid() const {
    return Engine::HasCurrent() ? Engine::Current().device().deviceUniqueIdentifier : std::string();
}

void LogPointManager::SendLogPoint(const LogPointEventData& data) {
    StringDictionary content;
    SendLogPoint(data, content);
}

void LogPointManager::SendLogPoint(const LogPointEventData& data, const std::string& key, const std::string& value) {
    StringDictionary content{{key, value}};
    SendLogPoint(data, content);
}

void LogPointManager::SendLogPoint(const LogPointEventData& data, StringDictionary& content) {
    SendLogPoint(data.eventType, data.logType, data.logStep, content);
}

void LogPointManager::SendLogPoint(const std::string& eventId, const std::string& logType, int step) {
    StringDictionary content;
    SendLogPoint(eventId, logType, step, content);
}

void LogPointManager::SendLogPoint(const std::string& eventId, const std::string& logType, int step,
                                   const std::string& key, const std::string& value) {
    StringDictionary content{{key, value}};
    SendLogPoint(eventId, logType, step, content);
}

void LogPointManager::SendLogPoint(const std::string& eventId, const std::string& logType, int step,
                                   StringDictionary& content) {
    RefuseOwnKeys(content, 0);
    content.emplace_back("event_type", eventId);
    content.emplace_back("log_type", logType);
    content.emplace_back("log_step", std::to_string(step));
    SendLogPoint(content);
}

void LogPointManager::SendLogPoint(StringDictionary& content) {
    // Reading the intranet switch may itself fail and send a log point: that one is dropped.
    if (readingIntranetSwitch_) return;
    const auto platform = Platform();
    if (!platform) return;
    readingIntranetSwitch_ = true;
    bool intranet = false;
    try {
        intranet = Engine::HasCurrent() && DebugUtils::IntranetMode();
    } catch (...) {
        readingIntranetSwitch_ = false;
        throw;
    }
    readingIntranetSwitch_ = false;
    if (intranet) return;
    RefuseOwnKeys(content, 3);

    content.emplace_back("device_uid", deviceUid);
    if (platform->userId && !platform->userId->empty()) content.emplace_back("account", *platform->userId);
    if (!platform->accountUid.empty()) content.emplace_back("account_uid", platform->accountUid);
    if (!platform->gameUid.empty()) content.emplace_back("game_uid", platform->gameUid);
    content.emplace_back("net_type", GetNetType());
    content.emplace_back("device_name", GetDeviceName());
    content.emplace_back("os_version", GetOSVersion());
    content.emplace_back("app_version", GetAppVersion());
    content.emplace_back("game_version", GetGameVersion());
    content.emplace_back("ram", GetSystemMemory());
    content.emplace_back("device_model", GetDeviceModel());
    content.emplace_back("cpu", GetCPUName());
    content.emplace_back("gpu", GetGPUMemory());
    if (DefineSymbols::IsHW() && !Has(content, "appsflyer_id") && !platform->afid.empty())
        content.emplace_back("appsflyer_id", platform->afid);
    if (!Has(content, "packageName"))
        content.emplace_back("packageName", Engine::HasCurrent() ? Engine::Current().application().identifier : "");
    if (!Has(content, "channel_id")) content.emplace_back("channel_id", platform->partnerId.value_or("undefine"));
    if (!Has(content, "gid")) content.emplace_back("gid", platform->gameId.value_or("undefine"));

    Enqueue(content);
    if (!isDoSending) StartSender();
    else PostInTurn();
}

void LogPointManager::Enqueue(StringDictionary record) {
    if (mLogQueue.size() >= MaxQueuedRecords) {
        // Records being posted stay: their answers remove them from the head.
        const auto oldest = mLogQueue.begin() + static_cast<std::ptrdiff_t>(posting_.size());
        if (oldest != mLogQueue.end()) {
            mLogQueue.erase(oldest);
            ++dropped_;
        }
    }
    mLogQueue.push_back(std::move(record));
}

void LogPointManager::ReportDropped() {
    if (dropped_ == 0) return;
    platform::engine::EngineLog::Error("埋点队列已满，丢弃了最早的 " + std::to_string(dropped_) + " 条记录");
    dropped_ = 0;
}

void LogPointManager::StartSender() {
    isDoSending = true;
    PostHead();
}

void LogPointManager::PostHead() {
    if (mLogQueue.empty()) {
        isDoSending = false;
        return;
    }
    PostInTurn();
}

// Keeps up to PostsInTurn records posted, each chained behind the one before it: the next
// goes out the moment the previous one is acknowledged, not a frame later.
void LogPointManager::PostInTurn() {
    if (!isDoSending || retryTicker_ != 0) return;
    std::weak_ptr<bool> alive = alive_;
    while (posting_.size() < PostsInTurn && posting_.size() < mLogQueue.size()) {
        const HttpHelper::PostResult* after = posting_.empty() ? nullptr : posting_.back().get();
        auto reply = HttpHelper::PostInTurn(logUrl, mLogQueue[posting_.size()], "success", after);
        posting_.push_back(reply);
        reply->OnDone([this, alive](const HttpHelper::PostResult&) {
            if (auto a = alive.lock(); a && *a) OnReply();
        });
    }
}

// Answers are taken in the order posted; the posts behind an unacknowledged one were never
// sent and are dropped from the window, to be posted again.
void LogPointManager::OnReply() {
    while (!posting_.empty() && posting_.front()->isDone()) {
        const auto reply = posting_.front();
        posting_.pop_front();
        if (reply->failed()) {
            posting_.clear();
            platform::engine::EngineLog::Error("发送日志失败 " + reply->error());
            isDoSending = false;
            return;
        }
        if (!reply->body() || *reply->body() != "success") {
            posting_.clear();
            RetryLater();
            return;
        }
        mLogQueue.pop_front();
        ReportDropped();
    }
    PostHead();
}

void LogPointManager::RetryLater() {
    Engine* engine = CurrentEngine();
    if (!engine) {
        isDoSending = false;
        return;
    }
    const double due = engine->time().realtimeSinceStartup + RetryDelaySeconds;
    std::weak_ptr<bool> alive = alive_;
    retryTicker_ = engine->AddTicker([this, alive, due] {
        auto a = alive.lock();
        if (!a || !*a || Engine::Current().time().realtimeSinceStartup < due) return;
        Engine::Current().RemoveTicker(retryTicker_);
        retryTicker_ = 0;
        PostHead();
    });
}

std::optional<LogPointManager::PlatformInfo> LogPointManager::Platform() const {
    return sources_.platform ? sources_.platform() : std::nullopt;
}

std::string LogPointManager::GetAccount() const {
    auto p = Platform();
    return p && p->userId ? *p->userId : std::string();
}
std::string LogPointManager::GetAccountUid() const {
    auto p = Platform();
    return p ? p->accountUid : std::string();
}
std::string LogPointManager::GetGameUid() const {
    auto p = Platform();
    return p ? p->gameUid : std::string();
}

std::string LogPointManager::GetNetType() {
    if (!Engine::HasCurrent()) return "";
    using R = platform::engine::NetworkReachability;
    switch (Engine::Current().application().internetReachability) {
        case R::NotReachable: return "None";
        case R::ReachableViaCarrierDataNetwork: return "Moblie";
        case R::ReachableViaLocalAreaNetwork: return "Wifi";
    }
    return "";
}

std::string LogPointManager::GetDeviceName() {
    const std::string name = Engine::HasCurrent() ? Engine::Current().device().deviceName : std::string();
    return platform::engine::Utf8::Decode(name).size() > MaxDeviceNameLength ? "device name is to long." : name;
}
std::string LogPointManager::GetOSVersion() {
    return Engine::HasCurrent() ? Engine::Current().device().operatingSystem : std::string();
}
std::string LogPointManager::GetAppVersion() {
    return Engine::HasCurrent() ? Engine::Current().application().version : std::string();
}
std::string LogPointManager::GetGameVersion() { return KDV::Asset::VersionUtil::GetLocalVersion(); }
std::string LogPointManager::GetSystemMemory() {
    return Engine::HasCurrent() ? std::to_string(Engine::Current().device().systemMemorySize) : "0";
}
std::string LogPointManager::GetDeviceModel() {
    return Engine::HasCurrent() ? Engine::Current().device().deviceModel : std::string();
}
std::string LogPointManager::GetCPUName() {
    return Engine::HasCurrent() ? Engine::Current().device().processorType : std::string();
}
std::string LogPointManager::GetGPUMemory() {
    return Engine::HasCurrent() ? std::to_string(Engine::Current().device().graphicsMemorySize) : "0";
}
std::string LogPointManager::GetAppsflyerId() const {
    auto p = Platform();
    return p ? p->afid : std::string();
}
std::string LogPointManager::GetChannelId() const {
    auto p = Platform();
    return p && p->partnerId ? *p->partnerId : "undefine";
}
std::string LogPointManager::GetGameId() const {
    auto p = Platform();
    return p && p->gameId ? *p->gameId : "undefine";
}
std::string LogPointManager::GetDeviceUid() const {
    auto p = Platform();
    return p ? p->dev : std::string();
}
