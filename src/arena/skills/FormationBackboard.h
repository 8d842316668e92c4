#pragma once
#include "arena/skills/AbsSkillBackBoard.h"
#include "platform/engine/scene/Ref.h"

namespace ArenaSLG {
class ArenaSLGFormation;
}

namespace ArenaSLG::Formation::Comp {

// The backboard of a formation's time line: Self and Target are formations, unit ids the
// report units' ids. Effects go to a formation's effect component; bullets and clips are
// not a formation's.
class FormationBackboard : public Skill::AbsSkillBackBoard {
public:
    ArenaSLGFormation* Self() const;
    void SetSelf(ArenaSLGFormation* formation);
    ArenaSLGFormation* Target() const;
    void SetTarget(ArenaSLGFormation* formation);

    int64_t GetSelfUnitId() const override;
    int64_t GetTargetUnitId() const override;
    platform::engine::Transform* GetSelfTransform() const override;
    platform::engine::Transform* GetTargetTransform() const override;
    void AddEffect(const SkillEvent::EventBodyEffectData& data, EffectCallback callback) override;

private:
    platform::engine::Ref<ArenaSLGFormation> self_;
    platform::engine::Ref<ArenaSLGFormation> target_;
};

}  // namespace ArenaSLG::Formation::Comp
