#pragma once
#include <stdexcept>
#include <string>

namespace platform::script {

// A Lua error as the host sees it: the Lua message and the traceback at the point it was raised.
class LuaError : public std::runtime_error {
public:
    LuaError(const std::string& message, std::string traceback = {})
        : std::runtime_error(message), message_(message), traceback_(std::move(traceback)) {}
    const std::string& message() const { return message_; }
    const std::string& traceback() const { return traceback_; }

private:
    std::string message_;
    std::string traceback_;
};

}  // namespace platform::script
