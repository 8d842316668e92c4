/*
 * Keeps one client in a function-local static pointer, creates it on first use and drops it when
 * the engine that was current at its creation ends.
 */
#include "platform/device/CrashReportClient.h"

#include <memory>

#include "platform/engine/Engine.h"

namespace platform::device {

namespace {
std::unique_ptr<CrashReportClient>& Storage() {
    static std::unique_ptr<CrashReportClient> client;
    return client;
}
}  // namespace

CrashReportClient& CrashReportClient::Instance() {
    auto& client = Storage();
    if (client) return *client;
    client = std::make_unique<CrashReportClient>();
    // Registered once per created client. After the reset, the next Instance call builds an empty
    // client and registers again, so references must not be kept past the engine's end.
    if (engine::Engine::HasCurrent()) engine::Engine::Current().AtEnd([] { Storage().reset(); });
    return *client;
}

void CrashReportClient::SetSceneValue(const std::string& key, const std::string& value) { sceneValues_[key] = value; }

void CrashReportClient::SetUserId(const std::string& userId) { userId_ = userId; }

std::string CrashReportClient::SceneValue(const std::string& key) const {
    auto it = sceneValues_.find(key);
    return it == sceneValues_.end() ? std::string() : it->second;
}

}  // namespace platform::device
