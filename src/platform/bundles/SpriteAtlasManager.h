#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bundles/SpriteAtlas.h"
#include "platform/engine/Engine.h"

namespace platform::bundles {

// The engine's side of late-bound sprite atlases: when something refers to an atlas that is
// not loaded, the engine asks the listeners of atlasRequested for it by name, with the
// callback that takes the atlas once somebody has it. One per engine; main thread only.
class SpriteAtlasManager {
public:
    static constexpr engine::TickPhase kTickPhase = engine::TickPhase::BeforeUpdate;
    using AtlasCallback = std::function<void(std::shared_ptr<SpriteAtlas>)>;
    using RequestListener = std::function<void(const std::string& atlasName, AtlasCallback callback)>;

    static SpriteAtlasManager& Instance();

    int AddAtlasRequestedListener(RequestListener listener);
    void RemoveAtlasRequestedListener(int id);
    int atlasRequestedListenerCount() const { return static_cast<int>(listeners_.size()); }
    // Asks every listener for the atlas; false when nobody listens (the request is lost).
    bool RequestAtlas(const std::string& atlasName, AtlasCallback callback);

    void Tick() {}

private:
    struct Listener {
        int id;
        RequestListener fn;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

}  // namespace platform::bundles
