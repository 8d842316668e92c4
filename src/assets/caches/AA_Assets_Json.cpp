/*
 * Fills the JSON cache with entries marked for preload and tied to their table objects: the known
 * tables on construction, the translation files once their names are passed in.
 */
#include "assets/caches/AA_Assets_Json.h"

#include "core/tables/JsonDataManager.h"

namespace KDV::Asset {

AA_Assets_Json::AA_Assets_Json() {
    for (const auto& table : JsonDataManager::AllTables()) {
        if (!table || table->assetName.empty()) continue;
        auto data = GetData(table->assetName);
        data->jsonData = table;
        data->isPreload = true;
    }
}

void AA_Assets_Json::AddLangAssetPath(const std::vector<std::string>& langAssetNameList) {
    for (const auto& name : langAssetNameList) {
        if (name.empty()) continue;
        const std::string key = "Json/" + name + ".json";
        // "en" gives "Json/en.json". A key already present keeps its table, so repeated names
        // change nothing.
        if (assets.count(key)) continue;
        auto data = GetData(key);
        data->jsonData = JsonDataManager::TranslateData;
        data->isPreload = true;
    }
}

}  // namespace KDV::Asset
