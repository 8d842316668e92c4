/*
 * Exposes PrefabPool and PoolManager to scripts. A script makes a PrefabPool with New, sets its
 * fields and passes it to CreatePool on the object that Instance returns, then spawns and despawns
 * by pool and template name. The binding holds no state of its own.
 */
#include "core/PoolManager.h"
#include "core/SmallComponents_lua.h"
#include "platform/engine/scene/SpawnPool.h"
#include "platform/engine/scene/Transform.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Lua {

void BindPoolManager(platform::script::ScriptEnv& env) {
    using platform::engine::PrefabPool;
    using platform::engine::SceneObject;
    // The per-template description the scripts hand to CreatePool.
    env.BindClass<PrefabPool>("PrefabPool")
        .StaticFunction("New", [](SceneObject* prefab) { return std::make_shared<PrefabPool>(prefab); })
        .Field("prefab", &PrefabPool::prefab)
        .Field("preloadAmount", &PrefabPool::preloadAmount)
        .Field("limitInstances", &PrefabPool::limitInstances)
        .Field("limitAmount", &PrefabPool::limitAmount)
        .Field("limitFIFO", &PrefabPool::limitFIFO);
    // Get is not bound, so scripts name pools by string and the bound methods hand them no
    // SpawnPool. Of these methods, CreatePool and Spawn create a pool that does not exist yet.
    env.BindClass<PoolManager>("PoolManager")
        .Base<platform::engine::Component>()
        .StaticFunction("Instance", [] { return PoolManager::Instance(); })
        .Method("HasPool", &PoolManager::HasPool)
        .Method("CreatePool", &PoolManager::CreatePool)
        .Method("DestroyPool", &PoolManager::DestroyPool)
        .Method("Spawn", &PoolManager::Spawn)
        .Method("Despawn", &PoolManager::Despawn)
        .Method("DespawnAll", &PoolManager::DespawnAll);
}

}  // namespace KDV::Lua
