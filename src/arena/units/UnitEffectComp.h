#pragma once
#include <functional>
#include <memory>
#include <string>

#include "arena/units/AbsEffectComp.h"
#include "arena/units/IUnitCompHost.h"
#include "arena/units/UnitCompDefine.h"
#include "platform/engine/math/MathTypes.h"

namespace platform::engine {
class SceneObject;
class Transform;
}  // namespace platform::engine

namespace ArenaSLG::FunComp::Func {

// Effects placed at the unit: instances of arena assets under a parent object, each living for
// its destroy time. Ids come from one counter shared by every unit, for the whole run.
class UnitEffectComp : public Comp::AbsEffectComp {
public:
    int CompName() const override { return UnitCompDefine::EffectComp; }
    void Init(IUnitCompHost* unit) { mUnit = unit; }
    // Answers the new effect's id at once; the effect is registered when the asset arrives
    // (at once when the optional package is on the device) and it, the parent and the unit exist.
    // It is placed at the unit's world position + offset, looking along rot.
    int Add(const std::string& effectResPath, platform::engine::SceneObject* parentGO,
            const platform::engine::Vector3& offset, const platform::engine::Vector3& rot, float destroyTimer,
            TransformCallback outTrans = nullptr);

    IUnitCompHost* mUnit = nullptr;
    static inline int sAutoGenerateId = 0;
};

}  // namespace ArenaSLG::FunComp::Func
