/*
 * Hands out and takes back copies of object templates by routing each request to the PrefabPool
 * that holds the template. Awake enters the pool in SpawnPoolRegistry and OnDestroy takes it out;
 * a template has to be added with CreatePrefabPool before Spawn can find it. Spawning looks the
 * template pool up by name, while despawning has only the copy to go by and asks the template
 * pools in turn until one accepts it.
 */
#include "platform/engine/scene/SpawnPool.h"

#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SpawnPoolRegistry.h"

namespace platform::engine {

void SpawnPool::Awake() {
    // The registry keys by poolName when adding and when removing, so the name is settled first
    // and has to stay the same until OnDestroy.
    if (poolName.empty()) poolName = sceneObject()->name();
    SpawnPoolRegistry::Instance().Add(this);
}

void SpawnPool::OnDestroy() { SpawnPoolRegistry::Instance().Remove(this); }

PrefabPool* SpawnPool::GetPrefabPool(const std::string& templateName) const {
    for (const auto& p : prefabPools_)
        if (p->prefab && p->prefabName() == templateName) return p.get();
    return nullptr;
}

bool SpawnPool::CreatePrefabPool(const std::shared_ptr<PrefabPool>& prefabPool) {
    if (!prefabPool || !prefabPool->prefab) {
        EngineLog::Error("SpawnPool " + poolName + ": a template pool needs a template");
        return false;
    }
    // Duplicates are told by the template object, not its name; of two templates with equal names,
    // GetPrefabPool returns the one added first.
    for (const auto& p : prefabPools_)
        if (p->prefab.Get() == prefabPool->prefab.Get()) return false;
    prefabPool->pool_ = this;
    prefabPools_.push_back(prefabPool);
    if (prefabPool->preloadTime && prefabPool->preloadFrames > 1) StartRoutine(PreloadOverFrames(prefabPool));
    else prefabPool->PreloadInstances();
    return true;
}

Routine SpawnPool::PreloadOverFrames(std::weak_ptr<PrefabPool> weak) {
    int perFrame = 0;
    // Rounds up so that the target fits into the frames: 10 copies over 4 frames give (10 + 3) / 4
    // = 3 per frame.
    if (auto p = weak.lock()) perFrame = (p->PreloadTarget() + p->preloadFrames - 1) / p->preloadFrames;
    if (perFrame <= 0) co_return;
    while (true) {
        auto p = weak.lock();
        if (!p || !p->PreloadSome(perFrame)) co_return;
        // Held across the wait, this strong pointer would keep the template pool alive and defeat
        // the weak one.
        p.reset();
        co_await NextFrame{};
    }
}

Transform* SpawnPool::Spawn(const std::string& templateName) {
    PrefabPool* prefabPool = GetPrefabPool(templateName);
    if (!prefabPool) {
        EngineLog::Error("SpawnPool " + poolName + ": no template pool for " + templateName);
        return nullptr;
    }
    SceneObject* instance = prefabPool->SpawnInstance();
    if (!instance) {
        EngineLog::Error("SpawnPool " + poolName + ": the limit of " + templateName + " is reached");
        return nullptr;
    }
    return &instance->transform();
}

bool SpawnPool::IsSpawned(const Transform* instance) const {
    if (!instance) return false;
    for (const auto& p : prefabPools_)
        if (p->IsSpawned(instance->sceneObject())) return true;
    return false;
}

bool SpawnPool::Despawn(Transform* instance) {
    if (!instance) return false;
    for (const auto& p : prefabPools_)
        if (p->DespawnInstance(instance->sceneObject())) return true;
    return false;
}

void SpawnPool::DespawnAll() {
    for (const auto& p : prefabPools_) {
        // Walks a copy of the list, so the loop stays valid when DespawnInstance edits spawned_.
        auto spawned = p->spawned_;
        for (const auto& r : spawned)
            if (SceneObject* o = r.Get()) p->DespawnInstance(o);
    }
}

void SpawnPool::DestroyAllInstances() {
    for (const auto& p : prefabPools_) {
        for (const auto* list : {&p->spawned_, &p->despawned_})
            for (const auto& r : *list)
                if (SceneObject* o = r.Get()) SceneObject::Destroy(o);
        p->spawned_.clear();
        p->despawned_.clear();
    }
}

}  // namespace platform::engine
