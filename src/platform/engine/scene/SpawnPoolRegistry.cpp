/*
 * Maps pool names to weak handles, so that a pool can be looked up without being owned; SpawnPool
 * adds itself on waking and removes itself on destruction. A later pool of the same name takes
 * over the entry.
 */
#include "platform/engine/scene/SpawnPoolRegistry.h"

#include "platform/engine/scene/SpawnPool.h"

namespace platform::engine {

SpawnPoolRegistry& SpawnPoolRegistry::Instance() {
    static SpawnPoolRegistry registry;
    return registry;
}

void SpawnPoolRegistry::Add(SpawnPool* pool) {
    if (pool) pools_[pool->poolName] = pool;
}

void SpawnPoolRegistry::Remove(SpawnPool* pool) {
    if (!pool) return;
    auto it = pools_.find(pool->poolName);
    // Only its own entry: a later pool of the same name may have replaced it.
    if (it != pools_.end() && (it->second.Get() == pool || !it->second)) pools_.erase(it);
}

SpawnPool* SpawnPoolRegistry::Find(const std::string& poolName) {
    auto it = pools_.find(poolName);
    if (it == pools_.end()) return nullptr;
    SpawnPool* pool = it->second.Get();
    // A pool being destroyed is hidden, but its entry is left for Remove; only an entry whose
    // handle is already dead is dropped here.
    if (!pool || pool->IsDestroying()) {
        if (!pool) pools_.erase(it);
        return nullptr;
    }
    return pool;
}

}  // namespace platform::engine
