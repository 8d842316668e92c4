#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"

namespace platform::engine {

class SpawnPool;

// The pool of copies of one object template inside a spawn pool, with its preload and limit
// settings. Copies are made with the engine's object copy; despawned ones wait inactive.
class PrefabPool {
public:
    PrefabPool() = default;
    explicit PrefabPool(SceneObject* pooledPrefab) : prefab(pooledPrefab) {}

    Ref<SceneObject> prefab;
    int preloadAmount = 0;
    // Spread the preload over preloadFrames frames (the first chunk at once).
    bool preloadTime = false;
    int preloadFrames = 2;
    bool limitInstances = false;
    int limitAmount = 100;
    // At the limit, reuse the oldest spawned copy instead of refusing.
    bool limitFIFO = false;

    std::string prefabName() const;
    int totalCount() const { return static_cast<int>(spawned_.size() + despawned_.size()); }
    const std::vector<Ref<SceneObject>>& spawned() const { return spawned_; }
    const std::vector<Ref<SceneObject>>& despawned() const { return despawned_; }

private:
    friend class SpawnPool;
    void PreloadInstances();
    // Adds up to `count` waiting copies towards the preload target; false once it is reached.
    bool PreloadSome(int count);
    int PreloadTarget() const;
    SceneObject* SpawnInstance();
    bool DespawnInstance(SceneObject* instance);
    bool Holds(const SceneObject* instance) const;
    bool IsSpawned(const SceneObject* instance) const;
    SceneObject* MakeInstance();
    void DropDead();

    SpawnPool* pool_ = nullptr;
    std::vector<Ref<SceneObject>> spawned_;
    std::vector<Ref<SceneObject>> despawned_;
};

}  // namespace platform::engine
