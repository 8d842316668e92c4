/*
 * Shares the AssetHelper::assetConfig slot with AssetHelper::AssetConfig, so a load by either
 * serves both, while a miss leaves the slot empty and the next call tries again.
 */
#include "assets/AssetConfigReader.h"

#include "assets/AssetHelper.h"
#include "assets/AssetLoader.h"

namespace KDV::Asset {

std::shared_ptr<AssetConfigScriptableObject> AssetConfigReader::Find() {
    if (AssetHelper::assetConfig) return AssetHelper::assetConfig;
    auto config = AssetLoader::LoadResource<AssetConfigScriptableObject>(AssetHelper::kConfigPath);
    if (config) AssetHelper::assetConfig = config;
    return config;
}

}  // namespace KDV::Asset
