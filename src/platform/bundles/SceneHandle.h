#pragma once
#include <string>

#include "platform/bundles/HandleBase.h"

namespace platform::engine {
class Scene;
}

namespace platform::bundles {

// The handle of a scene load: progress 0 to 1, the loaded scene once done.
class SceneHandle : public HandleBase {
public:
    using HandleBase::HandleBase;
    engine::Scene* SceneObject() const { return scene_; }
    const std::string& sceneName() const { return sceneName_; }
    void SetScene(engine::Scene* scene, std::string sceneName) {
        scene_ = scene;
        sceneName_ = std::move(sceneName);
    }

private:
    engine::Scene* scene_ = nullptr;
    std::string sceneName_;
};

}  // namespace platform::bundles
