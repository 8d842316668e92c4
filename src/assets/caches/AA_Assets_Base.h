/*
 * Keeps loaded assets by name together with the handles that hold them, and answers requests
 * either at once or through a callback. A request first finds or creates the entry, then loads
 * only if it has no live asset. The map serves lookups while order_ remembers the order of
 * insertion, so entries must be added and removed through Insert and Erase to keep the two in
 * step. PatchReadyQuery is shared by all the caches and lets GetSmart choose between the two ways
 * of loading.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetHelper.h"
#include "assets/AssetLoader.h"
#include "assets/AssetType.h"
#include "assets/caches/AA_Assets_BaseData.h"
#include "platform/engine/EngineLog.h"

namespace KDV::Asset {

// Answers whether the content of an asset category is on the device, so loads can be
// synchronous; the start-up answers it from PatchManager.IsPatchAlready.
class PatchReadyQuery {
public:
    using Query = std::function<bool(AssetType)>;
    // Without a query the answer is no, which sends GetSmart down the asynchronous path.
    static bool IsPatchAlready(AssetType category) { return query_ ? query_(category) : false; }
    static void Set(Query query) { query_ = std::move(query); }
    // One answer for every category.
    static void Set(std::function<bool()> query) {
        // An empty function must clear the query: wrapped in the lambda below it would make IsSet
        // true and throw when called.
        if (!query) return Set(nullptr);
        query_ = [query = std::move(query)](AssetType) { return query(); };
    }
    static void Set(std::nullptr_t) { query_ = nullptr; }
    static bool IsSet() { return static_cast<bool>(query_); }

private:
    static inline Query query_;
};

// A typed cache: entries by asset name, loaded through AssetLoader on demand. Main thread.
template <class TData, class TAsset>
class AA_Assets_Base {
public:
    using AssetCallback = std::function<void(std::shared_ptr<TAsset>)>;
    using DataPtr = std::shared_ptr<TData>;

    AA_Assets_Base() = default;
    virtual ~AA_Assets_Base() = default;
    // A copy would share the entries, so both caches could release the same handle; running loads
    // also point at this one object.
    AA_Assets_Base(const AA_Assets_Base&) = delete;
    AA_Assets_Base& operator=(const AA_Assets_Base&) = delete;

    // Only sets the marks, creating an empty entry if needed; nothing is loaded here. A second
    // call replaces both marks.
    void Add(const std::string& assetName, bool isPreload, bool isQuietLoad) {
        DataPtr data = GetData(assetName);
        data->isPreload = isPreload;
        data->isQuietLoad = isQuietLoad;
    }

    // An unknown name gets an empty entry, so even a name whose load fails stays listed until it
    // is released.
    DataPtr GetData(const std::string& assetName) {
        auto it = assets.find(assetName);
        if (it != assets.end()) return it->second;
        auto data = std::make_shared<TData>();
        Insert(assetName, data);
        return data;
    }

    // The callback runs before this returns when the asset is live, otherwise when the loader
    // answers. A second call made before that answer goes to the loader again.
    void Get(const std::string& assetName, AssetCallback callback = nullptr) {
        DataPtr data = GetData(assetName);
        if (data->HasAsset()) {
            if (callback) callback(data->asset);
            return;
        }
        // Watches the cache without prolonging its life. If the cache is gone when the answer
        // comes, the handle is given back and neither this nor the callback is touched.
        std::weak_ptr<bool> alive = alive_;
        AssetLoader::LoadAssetAsync<TAsset>(
            assetName,
            [this, alive, callback](const std::string& name, std::shared_ptr<TAsset> asset, AssetHandlePtr handle) {
                if (alive.expired()) {  // the cache went away meanwhile
                    ReleaseAssetHandle(handle);
                    return;
                }
                // Looked up again by name, since the entry may have been released during the load;
                // it is then created anew.
                DataPtr entry = GetData(name);
                // With two loads of one name running, the second answer finds the first one's
                // handle here and gives it back, so the entry owns one handle at a time.
                if (entry->handle) {
                    ReleaseAssetHandle(entry->handle);
                    entry->asset.reset();
                    entry->handle.reset();
                }
                entry->asset = std::move(asset);
                entry->handle = std::move(handle);
                if (callback) callback(entry->asset);
            });
    }

    std::shared_ptr<TAsset> GetSync(const std::string& assetName) {
        DataPtr data = GetData(assetName);
        if (!data->HasAsset()) {
            AssetLoader::LoadAsset<TAsset>(
                assetName, [this](const std::string& name, std::shared_ptr<TAsset> asset, AssetHandlePtr handle) {
                    DataPtr entry = GetData(name);
                    // An entry holding a handle already gives it back before it takes the new one.
                    if (entry->handle && entry->handle != handle) ReleaseAssetHandle(entry->handle);
                    entry->asset = std::move(asset);
                    entry->handle = std::move(handle);
                });
        }
        // The callback has filled the same entry that data points to. Asking HasAsset again turns
        // a failed load or a destroyed asset into null.
        return data->HasAsset() ? data->asset : nullptr;
    }

    // When the content is ready the callback has run by the time this returns; otherwise it may
    // run later, so callers must cope with both.
    void GetSmart(const std::string& assetName, AssetCallback callback = nullptr) {
        if (PatchReadyQuery::IsPatchAlready(AssetType::None)) {
            auto asset = GetSync(assetName);
            if (callback) callback(asset);
        } else {
            Get(assetName, std::move(callback));
        }
    }

    std::map<std::string, DataPtr>& GetAssets() { return assets; }

    int GetPreLoadCount() {
        // A count above zero is kept and returned from then on; zero is counted anew, so marks set
        // after an early call are still seen.
        if (preLoadCount > 0) return preLoadCount;
        preLoadCount = static_cast<int>(
            std::count_if(assets.begin(), assets.end(), [](const auto& kv) { return kv.second->isPreload; }));
        return preLoadCount;
    }
    std::vector<std::string> GetPreLoadAssetNames() const {
        return NamesWhere([](const TData& d) { return d.isPreload; });
    }
    std::vector<std::string> GetQuietLoadAssetNames() const {
        return NamesWhere([](const TData& d) { return d.isQuietLoad; });
    }

    void ReleaseFromAssetName(const std::string& assetName, bool force) {
        auto it = assets.find(assetName);
        if (it == assets.end()) {
            AssetHelper::LogWarning("没有该资源，无需释放 " + assetName);
            return;
        }
        // Force lifts only the protection given by the marks; an unknown name is still just
        // logged.
        if ((it->second->isPreload || it->second->isQuietLoad) && !force) {
            AssetHelper::LogWarning("预加载或静默加载资源，无需释放 " + assetName);
            return;
        }
        // An entry that was added but not loaded has no handle; it is logged and erased all the
        // same.
        if (it->second->handle) ReleaseAssetHandle(it->second->handle);
        else platform::engine::EngineLog::Warning("资源释放失败 handle为空 " + assetName);
        Erase(assetName);
    }

    void ReleaseAll(bool containPreloadAndQuietLoad) {
        // Works on a copy because Erase changes order_ during the loop. Entries are released in
        // the order they were added.
        const std::vector<std::string> names = order_;
        for (const auto& name : names) {
            auto it = assets.find(name);
            if (it == assets.end()) continue;
            if ((it->second->isPreload || it->second->isQuietLoad) && !containPreloadAndQuietLoad) continue;
            if (it->second->handle) ReleaseAssetHandle(it->second->handle);
            Erase(name);
        }
    }

    // Entry names in the order they were added.
    const std::vector<std::string>& AssetNamesInOrder() const { return order_; }

    std::map<std::string, DataPtr> assets;
    int preLoadCount = 0;

protected:
    void Insert(const std::string& assetName, DataPtr data) {
        // Replacing an entry keeps its place, so no name stands in the order twice.
        if (!assets.count(assetName)) order_.push_back(assetName);
        assets[assetName] = std::move(data);
    }
    void Erase(const std::string& assetName) {
        assets.erase(assetName);
        order_.erase(std::remove(order_.begin(), order_.end(), assetName), order_.end());
    }

private:
    template <class Pred>
    std::vector<std::string> NamesWhere(Pred pred) const {
        std::vector<std::string> out;
        // Follows order_ rather than the map, which sorts by name: if "b" was added before "a",
        // the result is "b", "a".
        for (const auto& name : order_) {
            auto it = assets.find(name);
            if (it != assets.end() && pred(*it->second)) out.push_back(name);
        }
        return out;
    }

    std::vector<std::string> order_;
    // Its value is never read; running loads only check whether it still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace KDV::Asset
