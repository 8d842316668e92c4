/*
 * Hands out effect ids and passes each request on with a way to find the formation's centre.
 */
#include "arena/skills/EffectComp.h"

#include "arena/formation/ArenaSLGFormation.h"

namespace ArenaSLG::Formation::Comp {

void EffectComp::Init(ArenaSLGFormation* formation) { mFormation = formation; }

int EffectComp::Add(const std::string& effectResPath, platform::engine::SceneObject* parentGO,
                    const platform::engine::Vector3& offset, const platform::engine::Vector3& rot, float destroyTimer,
                    TransformCallback outTrans) {
    // Taken before the request goes out, so the caller gets an id even if no effect ever appears;
    // the first one is 0.
    const int id = sAutoGenerateId++;
    // The anchor holds a Ref, not a bare pointer: if the formation is gone when it is called, it
    // answers no position.
    platform::engine::Ref<ArenaSLGFormation> formation = mFormation;
    auto anchor = [formation]() -> std::optional<platform::engine::Vector3> {
        if (ArenaSLGFormation* f = formation.Get()) return f->FormationCenter();
        return std::nullopt;
    };
    AddInstance(id, effectResPath, parentGO, anchor, offset, rot, destroyTimer, std::move(outTrans));
    return id;
}

}  // namespace ArenaSLG::Formation::Comp
