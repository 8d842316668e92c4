#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Where core code sends telemetry log points. The telemetry service registers the real
// sender; with none registered a log point is dropped. An event is named by its field name
// in the telemetry's event list (for example "Custom_PrefsSave"); the content pairs keep
// their order.
class LogPointSink {
public:
    using Content = std::vector<std::pair<std::string, std::string>>;

    virtual ~LogPointSink() = default;
    virtual void SendLogPoint(const std::string& eventName, const Content& content) = 0;

    // Registers the sender (nullptr removes it).
    static void Set(std::shared_ptr<LogPointSink> sink);
    static std::shared_ptr<LogPointSink> Get();
    // Sends through the registered sender, if any.
    static void Send(const std::string& eventName, const Content& content = {});
};

// Keeps every log point sent to it (tests).
class RecordingLogPointSink : public LogPointSink {
public:
    struct Record {
        std::string eventName;
        Content content;
    };
    void SendLogPoint(const std::string& eventName, const Content& content) override;
    std::vector<Record> records() const;
    size_t Count(const std::string& eventName) const;

private:
    mutable std::mutex mutex_;
    std::vector<Record> records_;
};
