#pragma once
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/device/AndroidActivity.h"
#include "platform/engine/Engine.h"

namespace platform::device {

// The engine's player side on Android: the activity that hosts the game, and the messages the
// platform side sends to a named scene object (one text each). Messages may be sent from any
// thread; they are delivered on the main thread, one at a time, at the start of the next frame.
// One per engine.
class AndroidBridge {
public:
    static constexpr engine::TickPhase kTickPhase = engine::TickPhase::BeforeUpdate;

    static AndroidBridge& Current();

    // The activity hosting the game; none before the platform side has one.
    std::shared_ptr<AndroidActivity> currentActivity() const;
    void SetCurrentActivity(std::shared_ptr<AndroidActivity> activity);

    // Platform side: queue a message for the object of that name.
    void SendMessage(const std::string& objectName, const std::string& method, std::optional<std::string> text);
    // Delivers the queued messages now (what the next frame does).
    void DeliverMessages();
    size_t PendingMessages() const;

    void Tick() { DeliverMessages(); }

private:
    struct Message {
        std::string objectName;
        std::string method;
        std::optional<std::string> text;
    };
    static void Deliver(const Message& message);

    mutable std::mutex mutex_;
    std::shared_ptr<AndroidActivity> activity_ = std::make_shared<AndroidActivity>();
    std::deque<Message> messages_;
};

}  // namespace platform::device
