#pragma once
#include <string>

#include "core/events/Delegate.h"
#include "platform/engine/Engine.h"

namespace KDV::Scene {

// What the scripts fill to change scenes. The content callback is carried along, never called.
struct LoadSceneData {
    std::string assetName;  // "Scene/Login.scene": the scene's name is the last part up to its first '.'
    Delegate<> finishCallback;
    platform::engine::LoadSceneMode loadSceneMode = platform::engine::LoadSceneMode::Single;
    Delegate<std::string> contentCallback;
    Delegate<float> progressCallback;
};

}  // namespace KDV::Scene
