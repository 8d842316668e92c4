#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "assets/AssetConfigScriptableObject.h"

namespace KDV::Asset {

// The configuration asset, the asset log lines with their tag, byte-size texts.
class AssetHelper {
public:
    static constexpr const char* kTag = "<color=#00A4FF>资源</color>：";
    static constexpr const char* kConfigPath = "ScriptableObjects/AssetConfig";

    // Loaded on first use; none (with an error line) while the resource is missing.
    static std::shared_ptr<AssetConfigScriptableObject> AssetConfig();
    static void SetAssetConfigForTests(std::shared_ptr<AssetConfigScriptableObject> config) {
        assetConfig = std::move(config);
    }

    static void Log(const std::string& log);
    static void LogWarning(const std::string& log);
    static void LogError(const std::string& log);
    static void Log_Process(const std::string& log);

    static std::string Bytes2K(int64_t bytes);
    static std::string Bytes2M(int64_t bytes);
    // The clock the asset steps time themselves with, and the two-decimal text of their lines.
    static double Now();
    static std::string Fixed2(double value);
    static double Megabytes(int64_t bytes) { return static_cast<double>(bytes) / 1048576.0; }

    static inline std::shared_ptr<AssetConfigScriptableObject> assetConfig;
};

}  // namespace KDV::Asset
