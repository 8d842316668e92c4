/*
 * Hands a request for an atlas by name to the registered listeners, each of which gets the same
 * callback to pass the atlas to. Listeners are kept in registration order under ids that removal
 * uses.
 */
#include "platform/bundles/SpriteAtlasManager.h"

#include <algorithm>

#include "platform/engine/EngineService.h"

namespace platform::bundles {

SpriteAtlasManager& SpriteAtlasManager::Instance() { return engine::EngineService<SpriteAtlasManager>::Get(); }

int SpriteAtlasManager::AddAtlasRequestedListener(RequestListener listener) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void SpriteAtlasManager::RemoveAtlasRequestedListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
        listeners_.end());
}

bool SpriteAtlasManager::RequestAtlas(const std::string& atlasName, AtlasCallback callback) {
    // A listener may unsubscribe while it answers.
    const auto snapshot = listeners_;
    for (const auto& l : snapshot)
        if (l.fn) l.fn(atlasName, callback);
    // True means only that listeners were registered when the request began, not that one supplied
    // the atlas.
    return !snapshot.empty();
}

}  // namespace platform::bundles
