#pragma once
#include <string>

#include "arena/formation/FormationCompDefine.h"
#include "arena/units/AbsEffectComp.h"
#include "platform/engine/scene/Ref.h"

namespace ArenaSLG {
class ArenaSLGFormation;
}

namespace ArenaSLG::Formation::Comp {

// Effects placed at a formation's centre, each living for its destroy time. Ids come from one
// counter for every formation, for the whole run.
class EffectComp : public ArenaSLG::Comp::AbsEffectComp {
public:
    int CompName() const override { return FormationCompDefine::EffectCompName; }
    void Init(ArenaSLGFormation* formation);
    // Answers the new effect's id at once; the effect is registered when the asset arrives and
    // it, the parent and the formation exist.
    int Add(const std::string& effectResPath, platform::engine::SceneObject* parentGO,
            const platform::engine::Vector3& offset, const platform::engine::Vector3& rot, float destroyTimer,
            TransformCallback outTrans = nullptr);

    platform::engine::Ref<ArenaSLGFormation> mFormation;
    static inline int sAutoGenerateId = 0;
};

}  // namespace ArenaSLG::Formation::Comp
