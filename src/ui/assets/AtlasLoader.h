#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/process/AssetProcessType.h"
#include "core/events/Delegate.h"
#include "platform/bundles/SpriteAtlasManager.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace KDV::UI {

// Answers the engine's requests for sprite atlases that are not loaded, from the sprite-atlas
// cache. Requests that come before the start-up asset process reaches its preload step are
// held (the first request of a name wins) and answered, in arrival order, when it does.
class AtlasLoader : public platform::engine::Component {
public:
    using AtlasCallback = platform::bundles::SpriteAtlasManager::AtlasCallback;

    std::string atlasAssetNameFormat = "SpriteAtlas/{0}.spriteatlas";
    // Held requests by atlas name, in arrival order.
    std::vector<std::pair<std::string, AtlasCallback>> needRequestAtlases;
    bool canRequestAtlas = false;

    // The name format is authored; the held requests are run-time state.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("atlasAssetNameFormat", &AtlasLoader::atlasAssetNameFormat, Template);
    }

    void OnAtlasRequested(const std::string& atlasName, AtlasCallback callback);
    void OnAssetProcessBegin(KDV::Asset::AssetProcessType state);

    void Start() override;
    void OnDestroy() override;

private:
    void RequestAtlas(const std::string& atlasName, const AtlasCallback& callback);
    std::string AssetNameOf(const std::string& atlasName) const;
    Delegate<KDV::Asset::AssetProcessType> ProcessListener();
    int requestListener_ = 0;
    bool subscribed_ = false;
};

}  // namespace KDV::UI
