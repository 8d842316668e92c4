/*
 * Holds the shared configuration asset and writes the tagged log lines and size texts of the asset
 * code. AssetConfig fills the assetConfig slot on first success and answers from it afterwards.
 * Log and LogWarning are silent unless ConfigData::AssetLogEnabled is set, while LogError and
 * Log_Process do not look at that switch.
 */
#include "assets/AssetHelper.h"

#include <cstdio>

#include "assets/AssetLoader.h"
#include "core/Debuger.h"
#include "core/tables/ConfigData.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineState.h"

namespace KDV::Asset {

namespace {
// Two decimals with the unit attached: 1536 bytes over 1024 gives "1.50K", and 1572864 over
// 1048576 gives "1.50M".
std::string Scaled(int64_t bytes, float divisor, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%s", static_cast<float>(bytes) / divisor, unit);
    return text;
}

// Replaces the first {0} only; a format without one comes back unchanged.
std::string Fill(std::string format, const std::string& value) {
    const auto at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, value);
    return format;
}
}  // namespace

std::shared_ptr<AssetConfigScriptableObject> AssetHelper::AssetConfig() {
    if (assetConfig) return assetConfig;
    assetConfig = AssetLoader::LoadResource<AssetConfigScriptableObject>(kConfigPath);
    // A failed load is not remembered, so each further call tries again and logs this line again.
    if (!assetConfig) LogError(Fill("资源配置出错，请检查Resources/{0}.asset", kConfigPath));
    return assetConfig;
}

void AssetHelper::Log(const std::string& log) {
    if (ConfigData::AssetLogEnabled) Debuger::Log(std::string(kTag) + log);
}

void AssetHelper::LogWarning(const std::string& log) {
    if (ConfigData::AssetLogEnabled) Debuger::LogWarning(std::string(kTag) + log);
}

void AssetHelper::LogError(const std::string& log) { Debuger::LogError(std::string(kTag) + log); }

// Goes straight to the engine log instead of through Debuger.
void AssetHelper::Log_Process(const std::string& log) { platform::engine::EngineLog::Log(std::string(kTag) + log); }

std::string AssetHelper::Bytes2K(int64_t bytes) { return Scaled(bytes, 1024.0f, "K"); }
std::string AssetHelper::Bytes2M(int64_t bytes) { return Scaled(bytes, 1048576.0f, "M"); }

double AssetHelper::Now() { return platform::engine::Time::realtimeAsDouble(); }

std::string AssetHelper::Fixed2(double value) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f", value);
    return text;
}

}  // namespace KDV::Asset
