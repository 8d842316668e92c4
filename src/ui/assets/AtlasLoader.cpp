/*
 * Connects the engine's atlas requests to the asset cache. Start subscribes to two sources: the
 * atlas manager, which brings requests, and the asset-process event, which says when they may be
 * served. A request is either answered through RequestAtlas or queued until the preload step opens
 * the gate and empties the queue. OnDestroy undoes both subscriptions.
 */
#include "ui/assets/AtlasLoader.h"

#include <algorithm>

#include "assets/AssetManager.h"
#include "assets/AssetType.h"
#include "assets/patch/PatchManager.h"
#include "core/events/CSEventManager.h"
#include "platform/engine/EngineService.h"

namespace KDV::UI {

using KDV::Asset::AssetManager;
using KDV::Asset::AssetProcessType;

Delegate<AssetProcessType> AtlasLoader::ProcessListener() {
    // Built afresh for both adding and removing, so that the two calls name the same object and
    // method.
    return Delegate<AssetProcessType>::Bind(this, &AtlasLoader::OnAssetProcessBegin);
}

void AtlasLoader::Start() {
    // The listener holds a Ref and not a bare this pointer, so a request that arrives after the
    // loader is gone finds null and is passed over.
    platform::engine::Ref<AtlasLoader> self(this);
    requestListener_ = platform::bundles::SpriteAtlasManager::Instance().AddAtlasRequestedListener(
        [self](const std::string& atlasName, AtlasCallback callback) {
            if (AtlasLoader* loader = self.Get()) loader->OnAtlasRequested(atlasName, std::move(callback));
        });
    CSEventManager::AddListener(CSEventType::OnAssetProcessBegin, ProcessListener());
    subscribed_ = true;
}

void AtlasLoader::OnDestroy() {
    // Zero stands for no listener, which is the state before Start and again after this clean-up.
    if (requestListener_ != 0) {
        // Find is used here where Start uses Instance, because the manager may already be gone at
        // teardown and then there is nothing to remove from.
        if (auto* manager = platform::engine::EngineService<platform::bundles::SpriteAtlasManager>::Find())
            manager->RemoveAtlasRequestedListener(requestListener_);
        requestListener_ = 0;
    }
    // Destroyed before its first frame: nothing was added, and removing would complain.
    if (subscribed_) CSEventManager::RemoveListener(CSEventType::OnAssetProcessBegin, ProcessListener());
    subscribed_ = false;
}

std::string AtlasLoader::AssetNameOf(const std::string& atlasName) const {
    std::string name = atlasAssetNameFormat;
    static constexpr std::string_view kSlot = "{0}";
    // Replaces each {0}, so with the default format the name common gives
    // SpriteAtlas/common.spriteatlas. The search goes on behind the inserted text; a name that
    // itself held {0} would otherwise be replaced without end.
    for (size_t at = name.find(kSlot); at != std::string::npos; at = name.find(kSlot, at + atlasName.size()))
        name.replace(at, kSlot.size(), atlasName);
    return name;
}

void AtlasLoader::RequestAtlas(const std::string& atlasName, const AtlasCallback& callback) {
    const std::string assetName = AssetNameOf(atlasName);
    auto& cache = AssetManager::SpriteAtlas();
    // Once the atlas patch is ready the atlas is fetched synchronously and the callback runs
    // before this returns; otherwise the cache takes the callback with the request. Callers must
    // allow for both.
    if (KDV::Asset::PatchManager::Instance().IsPatchAlready(KDV::Asset::AssetType::SpriteAtlas)) {
        auto atlas = cache.GetSync(assetName);
        if (callback) callback(std::move(atlas));
    } else {
        cache.Get(assetName, callback);
    }
}

void AtlasLoader::OnAtlasRequested(const std::string& atlasName, AtlasCallback callback) {
    if (canRequestAtlas) {
        RequestAtlas(atlasName, callback);
        return;
    }
    const bool held = std::any_of(needRequestAtlases.begin(), needRequestAtlases.end(),
                                  [&](const auto& request) { return request.first == atlasName; });
    if (!held) needRequestAtlases.emplace_back(atlasName, std::move(callback));
}

void AtlasLoader::OnAssetProcessBegin(AssetProcessType state) {
    // Other process steps are ignored. The gate is not closed again here, so a later preload step
    // finds an empty queue.
    if (state != AssetProcessType::PreLoad) return;
    canRequestAtlas = true;
    // Taken out first: an answer may bring another request, which is now answered at once.
    auto held = std::move(needRequestAtlases);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    needRequestAtlases.clear();
    for (const auto& [atlasName, callback] : held) RequestAtlas(atlasName, callback);
}

}  // namespace KDV::UI
