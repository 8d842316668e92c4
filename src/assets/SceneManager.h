#pragma once
#include <optional>
#include <string>

#include "assets/LoadSceneData.h"
#include "core/Singleton.h"
#include "platform/engine/scene/Routine.h"

namespace KDV::Scene {

// The one place through which the scripts change scenes: loads a scene asset through the
// asset package, reports its progress each frame, makes it the active scene and remembers
// which scene asset is current. Main thread only.
class SceneManager : public Singleton<SceneManager> {
public:
    static constexpr int kLoadPriority = 100;

    // Asset name of the last scene whose load finished; none until the first one finishes.
    std::optional<std::string> currentSceneAssetName;

    // Starts a load on the global root (which outlives scene changes) and returns; the
    // routine's first step runs inside the call. Every call starts a new load.
    void LoadScene(LoadSceneData data);
    std::optional<std::string> GetCurrentSceneAssetName() const { return currentSceneAssetName; }

    // "Scene/a.b.scene" -> "a": the last part after '/', up to its first '.'.
    static std::string GetSceneName(const std::string& assetName);

private:
    platform::engine::Routine LoadSceneRoutine(LoadSceneData data);
};

}  // namespace KDV::Scene
