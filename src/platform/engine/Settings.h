#pragma once
#include <optional>
#include <string>

namespace platform::engine {

// Build and run-time settings (keys, server addresses). A value comes from the environment
// first, then from the settings file the build writes (KDV_SETTINGS names another file).
// Settings values are never written to a log.
class Settings {
public:
    static std::optional<std::string> Get(const std::string& key);
    static std::string GetOr(const std::string& key, const std::string& fallback);
    // Test hook: forget the cached settings file so a changed environment is seen.
    static void Reload();
};

}  // namespace platform::engine
