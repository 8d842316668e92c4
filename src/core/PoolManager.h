#pragma once
#include <memory>
#include <string>

#include "core/MonoSingleton.h"
#include "platform/engine/scene/PrefabPool.h"

namespace platform::engine {
class SpawnPool;
class Transform;
}  // namespace platform::engine

// The host's front for the object-pool package: named pools of reusable copies of object
// templates, kept as child objects of the pool manager. The pools live in the package's
// registry by name; the manager holds nothing of its own.
class PoolManager : public MonoSingleton<PoolManager> {
public:
    using SpawnPool = platform::engine::SpawnPool;
    using PrefabPool = platform::engine::PrefabPool;
    using Transform = platform::engine::Transform;

    SpawnPool* Get(const std::string& poolName, bool ifNullCreate);
    bool HasPool(const std::string& poolName, const std::string& templateName);
    void CreatePool(const std::string& poolName, const std::shared_ptr<PrefabPool>& templatePool);
    void DestroyPool(const std::string& poolName);
    Transform* Spawn(const std::string& poolName, const std::string& templateName);
    void Despawn(const std::string& poolName, Transform* instance);
    void DespawnAll(const std::string& poolName);
};
