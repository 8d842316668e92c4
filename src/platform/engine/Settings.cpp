/*
 * Looks a setting up in the environment first and then in a JSON file that is read once, on the
 * first lookup the environment does not answer. The parsed file is shared by all callers behind
 * one mutex, and Reload empties it so the next such lookup reads again.
 */
#include "platform/engine/Settings.h"

#include <cstdlib>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

namespace platform::engine {
namespace {
struct SettingsFile {
    std::mutex mutex;
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
};
SettingsFile& File() {
    static SettingsFile f;
    return f;
}
// The caller must hold f.mutex, as this changes both the flag and the values.
void LoadLocked(SettingsFile& f) {
    if (f.loaded) return;
    // Set before reading, so a missing or malformed file is tried once and not again on each
    // lookup; only Reload allows another try.
    f.loaded = true;
    const char* overridePath = std::getenv("KDV_SETTINGS");
    std::string path = overridePath ? overridePath : KDV_SETTINGS_FILE;
    std::ifstream in(path);
    if (!in) return;
    // With exceptions off, bad JSON yields a discarded value, which fails the object test below
    // and leaves the settings empty.
    auto parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_object()) f.values = std::move(parsed);
}
}  // namespace

std::optional<std::string> Settings::Get(const std::string& key) {
    if (const char* env = std::getenv(key.c_str())) return std::string(env);
    auto& f = File();
    std::lock_guard lock(f.mutex);
    LoadLocked(f);
    auto it = f.values.find(key);
    // Only JSON strings count: a number such as 8080 without quotes is treated as not set.
    if (it == f.values.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::string Settings::GetOr(const std::string& key, const std::string& fallback) {
    auto v = Get(key);
    return v ? *v : fallback;
}

void Settings::Reload() {
    auto& f = File();
    std::lock_guard lock(f.mutex);
    f.loaded = false;
    f.values = nlohmann::json::object();
}

}  // namespace platform::engine
