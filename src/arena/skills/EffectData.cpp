/*
 * Destroys an effect's object and counts its life time.
 */
#include "arena/skills/EffectData.h"

namespace ArenaSLG::Comp {

void EffectData::Destroy() {
    if (auto* go = effectGO.Get()) platform::engine::SceneObject::Destroy(go);
}

bool EffectData::Update(float deltaTime) {
    // Effects that live forever don't count time at all; a destroy time of 0 is up at the first
    // call.
    if (destroyTimer < 0) return false;
    runningTimer += deltaTime;
    return destroyTimer <= runningTimer;
}

}  // namespace ArenaSLG::Comp
