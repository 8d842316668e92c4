/*
 * Fills the category caches from load lists. InitLoad stores the main list as a preload entry,
 * then adds each name in it to this same cache as a further list to preload. Once such a list has
 * its asset, SetAssetsPreload takes the mode from its key and the category from the key's ending,
 * and passes the names on to that cache. GetDownloadList picks the optional lists by name, sorted
 * so that the order does not depend on the container.
 */
#include "assets/caches/AA_Assets_Load.h"

#include <algorithm>

#include "assets/AssetManager.h"

namespace KDV::Asset {

namespace {
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The category of a preload or quiet-load list, from the end of its name; first match wins.
template <class Fn>
bool RouteByName(const std::string& name, Fn&& fn) {
    // The comma operator drops whatever fn returns and yields true, so a match ends the search.
    if (EndsWith(name, "Lua.asset")) return fn(AssetManager::Lua()), true;
    if (EndsWith(name, "Proto.asset")) return fn(AssetManager::Proto()), true;
    if (EndsWith(name, "Audio.asset")) return fn(AssetManager::Audio()), true;
    if (EndsWith(name, "SpriteAtlas.asset")) return fn(AssetManager::SpriteAtlas()), true;
    if (EndsWith(name, "UI_Item.asset")) return fn(AssetManager::UI_Item()), true;
    if (EndsWith(name, "UI_Panel.asset")) return fn(AssetManager::UI_Panel()), true;
    if (EndsWith(name, "UI_Sprite.asset")) return fn(AssetManager::UI_Sprite()), true;
    if (EndsWith(name, "Prefab.asset")) return fn(AssetManager::Prefab()), true;
    return false;
}
}  // namespace

void AA_Assets_Load::Add(const std::string& assetName, std::shared_ptr<Data> data) {
    auto it = assets.find(assetName);
    // Putting the same handle back must not release it, since the new entry still uses it.
    if (it != assets.end() && it->second->handle && it->second->handle != data->handle)
        ReleaseAssetHandle(it->second->handle);
    Insert(assetName, std::move(data));
}

void AA_Assets_Load::Remove(const std::string& filePath) {
    if (assets.count(filePath)) Erase(filePath);
}

void AA_Assets_Load::InitLoad(const std::string& path, std::shared_ptr<AssetLoadListScriptableObject> list,
                              AssetHandlePtr handle) {
    auto data = std::make_shared<Data>();
    data->asset = list;
    data->handle = std::move(handle);
    data->isPreload = true;
    Add(path, data);
    if (!list) return;
    for (const auto& name : list->assetNames)
        if (!name.empty()) AA_Assets_Base::Add(name, true, false);
}

std::vector<std::string> AA_Assets_Load::GetDownloadList() const {
    std::vector<std::string> out;
    for (const auto& [name, data] : assets)
        if (Contains(name, "Download")) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

void AA_Assets_Load::SetAssetsPreload(const std::string& loadKey) {
    // A key such as "Preload/UI_Item.asset" gives true here, false below, and routes to the
    // UI_Item cache.
    const bool isPreload = Contains(loadKey, "Preload");
    const bool isQuietLoad = Contains(loadKey, "QuietLoad");
    if (!isPreload && !isQuietLoad) return;
    auto it = assets.find(loadKey);
    // A list without its asset is skipped silently, so this has to run after the list is loaded.
    if (it == assets.end() || !it->second->HasAsset()) return;
    const auto list = it->second->asset;
    const bool routed = RouteByName(loadKey, [&](auto& cache) {
        for (const auto& name : list->assetNames)
            if (!name.empty()) cache.Add(name, isPreload, isQuietLoad);
    });
    if (!routed) AssetHelper::LogWarning("预加载项或静默加载项缺失 " + loadKey);
}

}  // namespace KDV::Asset
