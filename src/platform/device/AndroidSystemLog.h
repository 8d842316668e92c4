#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace platform::device {

// Stand-in for the phone's system log reached through the Java bridge (android.util.Log).
// Records every call so tests can see what reached the phone, and writes it to stderr.
class AndroidSystemLog {
public:
    struct Call {
        std::string level;  // "e"
        std::string tag;
        std::string text;
    };
    // Log.e(tag, text).
    static void e(const std::string& tag, const std::string& text);
    static std::vector<Call> Calls();
    static void ClearCalls();
};

}  // namespace platform::device
