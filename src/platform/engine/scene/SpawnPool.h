#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/PrefabPool.h"

namespace platform::engine {

class Transform;

// A named pool of reusable copies of object templates, one template pool per template; the
// copies live under the pool's object. Registers itself under its name when it wakes and
// leaves the registry when destroyed.
class SpawnPool : public Component {
public:
    explicit SpawnPool(std::string name = "") : poolName(std::move(name)) {}

    std::string poolName;
    // The per-template options the template pools were made from.
    std::vector<std::shared_ptr<PrefabPool>> perPrefabPoolOptions;

    // Adds a template pool and preloads it; false when one for that template exists.
    bool CreatePrefabPool(const std::shared_ptr<PrefabPool>& prefabPool);
    PrefabPool* GetPrefabPool(const std::string& templateName) const;
    // An instance of the template of that name (active, under the pool), or none with an
    // error line when the pool has no such template or its limit is reached.
    Transform* Spawn(const std::string& templateName);
    // Returns a copy this pool spawned; false for anything else.
    bool Despawn(Transform* instance);
    void DespawnAll();
    bool IsSpawned(const Transform* instance) const;
    // Destroys every copy, spawned or waiting.
    void DestroyAllInstances();

    void Awake() override;
    void OnDestroy() override;

private:
    static Routine PreloadOverFrames(std::weak_ptr<PrefabPool> prefabPool);
    std::vector<std::shared_ptr<PrefabPool>> prefabPools_;
};

}  // namespace platform::engine
