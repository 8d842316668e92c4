#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace platform::device {

// A failure raised by the platform side inside an activity method.
class AndroidCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The Android activity that hosts the game, as the host sees it: methods called by name with
// no argument, texts or byte arrays, answering nothing, a text, an int or a bool. There is no
// phone here: the activity records every call and answers what the test set for that method.
class AndroidActivity {
public:
    // A text (none is a Java null) or a byte array.
    using Argument = std::variant<std::optional<std::string>, std::vector<uint8_t>>;
    // Nothing (a void method or a null answer), a text, an int or a bool.
    using Answer = std::variant<std::monostate, std::string, int, bool>;

    struct Call {
        std::string method;
        std::vector<Argument> arguments;
    };

    Answer Invoke(const std::string& method, std::vector<Argument> arguments = {});

    // What a method answers from now on; a method without an answer returns nothing.
    void SetAnswer(const std::string& method, Answer answer);
    // The method fails with this message from now on (a missing method, a refused record).
    void SetFailure(const std::string& method, const std::string& message);
    void ClearFailure(const std::string& method);

    std::vector<Call> calls() const;
    std::vector<Call> CallsOf(const std::string& method) const;
    void ClearCalls();

private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::map<std::string, Answer> answers_;
    std::map<std::string, std::string> failures_;
};

}  // namespace platform::device
