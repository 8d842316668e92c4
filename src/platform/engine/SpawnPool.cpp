/*
 * Reuses copies of template objects so that spawning need not build a new one each time. A
 * SpawnPool finds the PrefabPool for a template name, and that pool moves instances between two
 * lists: spawned (active) and despawned (inactive, waiting). CreatePrefabPool must come before
 * Spawn for a template. The lists hold references, not ownership, so instances destroyed elsewhere
 * are dropped before the next spawn.
 */
#include "platform/engine/SpawnPool.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/EngineLog.h"
#include "platform/engine/ObjectCopy.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SpawnPoolRegistry.h"

namespace platform::engine {

// --- PrefabPool ---

std::string PrefabPool::prefabName() const {
    SceneObject* p = prefab.Get();
    return p ? p->name() : std::string();
}

void PrefabPool::DropDead() {
    auto dead = [](const Ref<SceneObject>& r) { return !r || r->IsDestroying(); };
    spawned_.erase(std::remove_if(spawned_.begin(), spawned_.end(), dead), spawned_.end());
    despawned_.erase(std::remove_if(despawned_.begin(), despawned_.end(), dead), despawned_.end());
}

SceneObject* PrefabPool::MakeInstance() {
    SceneObject* original = prefab.Get();
    // The copy needs both a living template and an owning pool, so nothing can be made before
    // CreatePrefabPool has set pool_.
    if (!original || !pool_) return nullptr;
    SceneObject* copy = ObjectCopy::Instantiate(*original);
    char number[16];
    // Numbers start at 001 and are padded to three digits: the first copy of "Coin" becomes
    // "Coin001", replacing the name the copy was given.
    std::snprintf(number, sizeof number, "%03d", totalCount() + 1);
    copy->SetName(original->name() + number);
    copy->transform().SetParent(&pool_->transform(), false);
    return copy;
}

void PrefabPool::PreloadInstances() {
    // Preloading never passes the limit: 10 wanted with a limit of 4 makes 4.
    const int target = limitInstances ? std::min(preloadAmount, limitAmount) : preloadAmount;
    while (totalCount() < target) {
        SceneObject* copy = MakeInstance();
        // Without this exit the count would never reach the target and the loop would not end.
        if (!copy) return;
        copy->SetActive(false);
        despawned_.push_back(copy);
    }
}

SceneObject* PrefabPool::SpawnInstance() {
    // Must come first: the code below uses the front entries without a null check, and destroyed
    // instances should not count against the limit.
    DropDead();
    SceneObject* instance = nullptr;
    if (!despawned_.empty()) {
        // Takes the instance that has waited longest, since despawning appends at the back.
        instance = despawned_.front().Get();
        despawned_.erase(despawned_.begin());
    } else if (limitInstances && totalCount() >= limitAmount) {
        // At the limit, the spawn fails unless limitFIFO allows the oldest spawned instance to be
        // taken back. With a limit of 2 and A, B spawned, the third spawn returns A and the order
        // becomes B, A.
        if (!limitFIFO || spawned_.empty()) return nullptr;
        instance = spawned_.front().Get();
        spawned_.erase(spawned_.begin());
        // Switched off here and on again below, so a recycled instance is deactivated and
        // activated like one that was despawned first.
        instance->SetActive(false);
    } else {
        instance = MakeInstance();
        if (!instance) return nullptr;
    }
    // Listed before activation, so code that runs on activation already finds it spawned.
    spawned_.push_back(instance);
    instance->SetActive(true);
    return instance;
}

bool PrefabPool::IsSpawned(const SceneObject* instance) const {
    return std::any_of(spawned_.begin(), spawned_.end(), [instance](const Ref<SceneObject>& r) { return r.Get() == instance; });
}

bool PrefabPool::Holds(const SceneObject* instance) const {
    return IsSpawned(instance) ||
           std::any_of(despawned_.begin(), despawned_.end(), [instance](const Ref<SceneObject>& r) { return r.Get() == instance; });
}

bool PrefabPool::DespawnInstance(SceneObject* instance) {
    auto it = std::find_if(spawned_.begin(), spawned_.end(), [instance](const Ref<SceneObject>& r) { return r.Get() == instance; });
    // An instance that is not spawned here, or was already despawned, is refused, so it cannot
    // enter the waiting list twice.
    if (it == spawned_.end()) return false;
    spawned_.erase(it);
    instance->SetActive(false);
    // Joins the waiting list only after it is inactive, so a spawn triggered by the deactivation
    // cannot hand it out again.
    despawned_.push_back(instance);
    return true;
}

// --- SpawnPool ---

void SpawnPool::Awake() {
    // The name is settled before registration, so the registry receives the pool with its final
    // name.
    if (poolName.empty()) poolName = sceneObject()->name();
    SpawnPoolRegistry::Instance().Add(this);
}

void SpawnPool::OnDestroy() { SpawnPoolRegistry::Instance().Remove(this); }

// Skips pools whose template is gone; when two templates share a name, the one added first is
// found.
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
    // One pool per template object: a second is refused without a log entry and is left
    // unattached.
    for (const auto& p : prefabPools_)
        if (p->prefab.Get() == prefabPool->prefab.Get()) return false;
    // The owner must be set before preloading, which otherwise makes no instances.
    prefabPool->pool_ = this;
    prefabPools_.push_back(prefabPool);
    prefabPool->PreloadInstances();
    return true;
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

// Asks each template pool in turn; false means none of them has the instance spawned.
bool SpawnPool::Despawn(Transform* instance) {
    if (!instance) return false;
    for (const auto& p : prefabPools_)
        if (p->DespawnInstance(instance->sceneObject())) return true;
    return false;
}

void SpawnPool::DespawnAll() {
    for (const auto& p : prefabPools_) {
        // Works on a copy, because DespawnInstance erases from the list being walked.
        auto spawned = p->spawned_;
        for (const auto& r : spawned)
            if (SceneObject* o = r.Get()) p->DespawnInstance(o);
    }
}

// Destroys both waiting and active instances but keeps the template pools, so a later Spawn builds
// new copies without another CreatePrefabPool.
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
