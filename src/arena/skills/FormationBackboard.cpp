/*
 * Resolves who a formation's skill events act for and on, and places their body effects. Self and
 * Target are held as engine Refs and read again at each use; a missing formation gives unit id 0
 * and a null transform. AddEffect picks a host formation from the record's target type, works out
 * a direction and passes both to the host's effect component.
 */
#include "arena/skills/FormationBackboard.h"

#include <glm/geometric.hpp>

#include "arena/formation/ArenaSLGFormation.h"
#include "arena/skills/EffectComp.h"
#include "arena/skills/EventBodyEffectData.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace ArenaSLG::Formation::Comp {

namespace {
int64_t UnitIdOf(const ArenaSLGFormation* formation) {
    return formation && formation->UnitData() ? formation->UnitData()->unitId : 0;
}
platform::engine::Transform* TransformOf(const ArenaSLGFormation* formation) {
    return formation ? &formation->transform() : nullptr;
}
}  // namespace

ArenaSLGFormation* FormationBackboard::Self() const { return self_.Get(); }
void FormationBackboard::SetSelf(ArenaSLGFormation* formation) { self_ = formation; }
ArenaSLGFormation* FormationBackboard::Target() const { return target_.Get(); }
void FormationBackboard::SetTarget(ArenaSLGFormation* formation) { target_ = formation; }

int64_t FormationBackboard::GetSelfUnitId() const { return UnitIdOf(Self()); }
int64_t FormationBackboard::GetTargetUnitId() const { return UnitIdOf(Target()); }
platform::engine::Transform* FormationBackboard::GetSelfTransform() const { return TransformOf(Self()); }
platform::engine::Transform* FormationBackboard::GetTargetTransform() const { return TransformOf(Target()); }

void FormationBackboard::AddEffect(const SkillEvent::EventBodyEffectData& data, EffectCallback callback) {
    ArenaSLGFormation* self = Self();
    ArenaSLGFormation* target = Target();
    // Stands for directions other than Root and Negative; those two are overridden below from the
    // formations' transforms.
    Vector3 dir = BaseDirection(data.Dir);
    ArenaSLGFormation* host = nullptr;
    if (data.TargetType == EnumSkillEventTarget::Self) {
        host = self;
        if (!self) return;
        if (data.Dir == EnumSkillEventDir::Root) {
            // Root on Self means "towards the target", so this case needs both formations.
            if (!target) return;
            const Vector3 towards = target->transform().position() - self->transform().position();
            // Normalizing a zero vector would divide by zero, so formations on the same spot give
            // a zero direction. Self at (0,0,0) and target at (3,0,4) are 5 apart and give
            // (0.6,0,0.8).
            dir = glm::length(towards) > 0 ? glm::normalize(towards) : Vector3(0, 0, 0);
        } else if (data.Dir == EnumSkillEventDir::Negative) {
            dir = -self->transform().forward();
        }
    } else {
        // Every target type other than Self lands here, and Root is now the host's own forward.
        host = target;
        if (!target) return;
        if (data.Dir == EnumSkillEventDir::Root) dir = target->transform().forward();
        else if (data.Dir == EnumSkillEventDir::Negative) dir = -target->transform().forward();
    }
    auto effects = host->FormationCompMgr().EffectComp();
    if (!effects) return;
    // The record's length is passed on, so one running from 0.5 to 2.0 gives 1.5.
    effects->Add(data.EffectResPath, host->sceneObject(), data.Offset, dir, data.EndTime() - data.StartTime(),
                 std::move(callback));
}

}  // namespace ArenaSLG::Formation::Comp
