/*
 * Holds the current activity and a first-in, first-out queue of messages for scene objects.
 * SendMessage only appends under the mutex; DeliverMessages, run from Tick, takes messages off and
 * has Deliver look up the target by name and offer the message to its receivers.
 */
#include "platform/device/AndroidBridge.h"

#include <exception>

#include "platform/device/MessageReceiver.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/scene/SceneObject.h"

namespace platform::device {

AndroidBridge& AndroidBridge::Current() { return engine::EngineService<AndroidBridge>::Get(); }

std::shared_ptr<AndroidActivity> AndroidBridge::currentActivity() const {
    std::lock_guard lock(mutex_);
    return activity_;
}

void AndroidBridge::SetCurrentActivity(std::shared_ptr<AndroidActivity> activity) {
    std::lock_guard lock(mutex_);
    activity_ = std::move(activity);
}

void AndroidBridge::SendMessage(const std::string& objectName, const std::string& method,
                                std::optional<std::string> text) {
    std::lock_guard lock(mutex_);
    messages_.push_back({objectName, method, std::move(text)});
}

size_t AndroidBridge::PendingMessages() const {
    std::lock_guard lock(mutex_);
    return messages_.size();
}

// Runs until the queue is empty, so a message that a receiver sends while handling another goes
// out in this same call, not in the next frame.
void AndroidBridge::DeliverMessages() {
    for (;;) {
        Message message;
        {
            // The lock covers only taking the message off. Were it held during delivery, a
            // receiver calling SendMessage would lock the same non-recursive mutex again on its
            // own thread.
            std::lock_guard lock(mutex_);
            if (messages_.empty()) return;
            message = std::move(messages_.front());
            messages_.pop_front();
        }
        Deliver(message);
    }
}

void AndroidBridge::Deliver(const Message& message) {
    engine::SceneObject* target = engine::SceneObject::Find(message.objectName);
    if (!target) {
        engine::EngineLog::Warning("SendMessage: no object named " + message.objectName);
        return;
    }
    // A failing receiver is logged here and the next message still goes out.
    try {
        // The first receiver to return true ends the delivery; later ones are not asked. If all
        // return false, or there are none, the warning at the end is logged.
        for (auto* receiver : target->GetComponents<MessageReceiver>())
            if (receiver->ReceiveMessage(message.method, message.text)) return;
    } catch (const std::exception& e) {
        engine::EngineLog::Exception(std::string("SendMessage ") + message.method + ": " + e.what());
        return;
    }
    engine::EngineLog::Warning("SendMessage " + message.method + " has no receiver");
}

}  // namespace platform::device
