/*
 * Finds named pools in the shared SpawnPoolRegistry and, on request, builds an absent one as a
 * child object carrying a SpawnPool component. The other methods reach their pool through Get:
 * CreatePool and Spawn let it create the pool, while the queries and the cleanup calls pass false
 * so that asking about a pool does not bring it into being. CreatePool gives a pool its templates,
 * Spawn asks for a copy by template name, and Despawn hands the copy back.
 */
#include "core/PoolManager.h"

#include "core/Debuger.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SpawnPool.h"
#include "platform/engine/scene/SpawnPoolRegistry.h"

using platform::engine::SceneObject;
using platform::engine::SpawnPoolRegistry;

PoolManager::SpawnPool* PoolManager::Get(const std::string& poolName, bool ifNullCreate) {
    if (SpawnPool* pool = SpawnPoolRegistry::Instance().Find(poolName)) return pool;
    if (!ifNullCreate) return nullptr;
    SceneObject* obj = SceneObject::Create(poolName);
    obj->transform().SetParent(&transform(), false);
    SpawnPool* pool = obj->AddComponent<SpawnPool>(poolName);
    // An inactive manager object leaves the pool asleep: register it all the same.
    if (SpawnPoolRegistry::Instance().Find(poolName) != pool) SpawnPoolRegistry::Instance().Add(pool);
    return pool;
}

bool PoolManager::HasPool(const std::string& poolName, const std::string& templateName) {
    SpawnPool* pool = Get(poolName, false);
    return pool && pool->GetPrefabPool(templateName) != nullptr;
}

void PoolManager::CreatePool(const std::string& poolName, const std::shared_ptr<PrefabPool>& templatePool) {
    // Get runs before the template is checked, so a template that is null or has no prefab still
    // leaves the named pool in place, with nothing added to it.
    SpawnPool* pool = Get(poolName, true);
    if (!templatePool || !templatePool->prefab) return;
    // Templates are told apart by the prefab object they point at. A second PrefabPool for the
    // same prefab is dropped together with its settings.
    for (const auto& existing : pool->perPrefabPoolOptions)
        if (existing->prefab.Get() == templatePool->prefab.Get()) return;
    pool->perPrefabPoolOptions.push_back(templatePool);
    pool->CreatePrefabPool(templatePool);
}

void PoolManager::DestroyPool(const std::string& poolName) {
    SpawnPool* pool = Get(poolName, false);
    if (!pool) return;
    pool->DestroyAllInstances();
    SpawnPoolRegistry::Instance().Remove(pool);
    // The object goes last because pool, its component, is still used by the steps above and by
    // this call.
    SceneObject::Destroy(pool->sceneObject());
}

PoolManager::Transform* PoolManager::Spawn(const std::string& poolName, const std::string& templateName) {
    return Get(poolName, true)->Spawn(templateName);
}

void PoolManager::Despawn(const std::string& poolName, Transform* instance) {
    if (!instance || instance->IsDestroyed() || instance->IsDestroying()) {
        Debuger::LogError("实例Despawn失败,实例为Null：" + poolName);
        return;
    }
    SpawnPool* pool = Get(poolName, false);
    if (!pool) {
        // With its pool gone the instance has nowhere to return to, so it is destroyed.
        SceneObject::Destroy(instance->sceneObject());
        return;
    }
    if (!pool->IsSpawned(instance)) {
        Debuger::LogError("实例Despawn失败：" + poolName + " " + instance->sceneObject()->name());
        return;
    }
    instance->SetParent(&pool->transform(), false);
    pool->Despawn(instance);
}

void PoolManager::DespawnAll(const std::string& poolName) {
    if (SpawnPool* pool = Get(poolName, false)) pool->DespawnAll();
}
