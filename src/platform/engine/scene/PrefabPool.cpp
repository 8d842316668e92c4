#include "platform/engine/scene/PrefabPool.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/scene/SpawnPool.h"

namespace platform::engine {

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
    if (!original || !pool_) return nullptr;
    SceneObject* copy = ObjectCopy::Instantiate(*original);
    char number[16];
    std::snprintf(number, sizeof number, "%03d", totalCount() + 1);
    copy->SetName(original->name() + number);
    copy->transform().SetParent(&pool_->transform(), false);
    return copy;
}

int PrefabPool::PreloadTarget() const { return limitInstances ? std::min(preloadAmount, limitAmount) : preloadAmount; }

void PrefabPool::PreloadInstances() {
    while (PreloadSome(PreloadTarget())) {
    }
}

bool PrefabPool::PreloadSome(int count) {
    const int target = PreloadTarget();
    for (int i = 0; i < count && totalCount() < target; ++i) {
        SceneObject* copy = MakeInstance();
        if (!copy) return false;
        copy->SetActive(false);
        despawned_.push_back(copy);
    }
    return totalCount() < target;
}

SceneObject* PrefabPool::SpawnInstance() {
    DropDead();
    SceneObject* instance = nullptr;
    if (!despawned_.empty()) {
        instance = despawned_.front().Get();
        despawned_.erase(despawned_.begin());
    } else if (limitInstances && totalCount() >= limitAmount) {
        if (!limitFIFO || spawned_.empty()) return nullptr;
        instance = spawned_.front().Get();
        spawned_.erase(spawned_.begin());
        instance->SetActive(false);
    } else {
        instance = MakeInstance();
        if (!instance) return nullptr;
    }
    spawned_.push_back(instance);
    instance->SetActive(true);
    return instance;
}

bool PrefabPool::IsSpawned(const SceneObject* instance) const {
    return std::any_of(spawned_.begin(), spawned_.end(),
                       [instance](const Ref<SceneObject>& r) { return r.Get() == instance; });
}

bool PrefabPool::Holds(const SceneObject* instance) const {
    return IsSpawned(instance) || std::any_of(despawned_.begin(), despawned_.end(),
                                              [instance](const Ref<SceneObject>& r) { return r.Get() == instance; });
}

bool PrefabPool::DespawnInstance(SceneObject* instance) {
    auto it = std::find_if(spawned_.begin(), spawned_.end(),
                           [instance](const Ref<SceneObject>& r) { return r.Get() == instance; });
    if (it == spawned_.end()) return false;
    spawned_.erase(it);
    instance->SetActive(false);
    despawned_.push_back(instance);
    return true;
}

}  // namespace platform::engine
