#pragma once
#include <map>
#include <string>

namespace platform::device {

// The crash-report service's client as the headless build has it: it keeps the scene values
// and the user id a crash record would carry. One per run (dropped when its engine ends).
// Main thread only.
class CrashReportClient {
public:
    static CrashReportClient& Instance();

    void SetSceneValue(const std::string& key, const std::string& value);
    void SetUserId(const std::string& userId);

    // What a record written now would carry: "" for a value never set.
    std::string SceneValue(const std::string& key) const;
    const std::string& UserId() const { return userId_; }
    size_t SceneValueCount() const { return sceneValues_.size(); }

private:
    std::map<std::string, std::string> sceneValues_;
    std::string userId_;
};

}  // namespace platform::device
