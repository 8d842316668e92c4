#pragma once
#include <optional>
#include <string>

namespace platform::device {

// A scene component that takes engine messages from the platform side: a method name and one
// text. Answers false when it has no such method.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    virtual bool ReceiveMessage(const std::string& method, const std::optional<std::string>& text) = 0;
};

}  // namespace platform::device
