/*
 * Gives an effect its id and a way to find the unit's position, then leaves loading and placing to
 * AddInstance.
 */
#include "arena/units/UnitEffectComp.h"

#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace ArenaSLG::FunComp::Func {

int UnitEffectComp::Add(const std::string& effectResPath, platform::engine::SceneObject* parentGO,
                        const platform::engine::Vector3& offset, const platform::engine::Vector3& rot,
                        float destroyTimer, TransformCallback outTrans) {
    // The number is used up even if the effect is never registered. Counting starts at 0, so 0 is
    // a valid id.
    const int id = sAutoGenerateId++;
    // Held as a Ref because the anchor may be called after the unit's object is gone; it then
    // answers nullopt instead of a position, as it does when no unit was bound.
    platform::engine::Ref<platform::engine::SceneObject> unitObject(mUnit ? mUnit->UnitGameObject() : nullptr);
    // The effect belongs at a live unit.
    auto anchor = [unitObject]() -> std::optional<platform::engine::Vector3> {
        if (platform::engine::SceneObject* unit = unitObject.Get()) return unit->transform().position();
        return std::nullopt;
    };
    AddInstance(id, effectResPath, parentGO, anchor, offset, rot, destroyTimer, std::move(outTrans));
    return id;
}

}  // namespace ArenaSLG::FunComp::Func
