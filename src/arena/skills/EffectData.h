#pragma once
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"

namespace ArenaSLG::Comp {

// One running effect object with its life time.
struct EffectData {
    int id = 0;
    platform::engine::Ref<platform::engine::SceneObject> effectGO;
    float runningTimer = 0;   // seconds run
    float destroyTimer = -1;  // seconds to live; negative = forever
    bool isDestroy = false;   // marked for removal (the object is left alone)

    // Destroys the effect's object (gone already: nothing).
    void Destroy();
    // Adds the time unless the effect lives forever; whether its time is up.
    bool Update(float deltaTime);
};

}  // namespace ArenaSLG::Comp
