/*
 * Connects a unit's skill events to the battle: effects go to a unit's effect component, bullets
 * to the driver and clips to the animation component. Self and Target are engine Refs read at each
 * use, and each service returns quietly when a unit or component it needs is missing. Ids and
 * transforms are derived from the same two units.
 */
#include "arena/skills/UnitSkillBackboard.h"

#include <map>
#include <string>

#include "arena/battle/ArenaSLGDriverRegistry.h"
#include "arena/bullets/ArenaSLGBullet.h"
#include "arena/formation/ArenaFormTemplate.h"
#include "arena/formation/ArenaSLGFormation.h"
#include "arena/skills/EventAnimData.h"
#include "arena/skills/EventBodyEffectData.h"
#include "arena/units/ArenaSLGBoss.h"
#include "arena/units/ArenaSLGUnit.h"
#include "arena/units/GpuSkinAnimComp.h"
#include "arena/units/UnitEffectComp.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace ArenaSLG::FunComp::Func {

namespace {
// Used for both the start and the aim of a bullet, which keeps the two at one height whatever the
// units' own y.
constexpr float kBulletHeight = 0.5f;

platform::engine::Transform* TransformOf(const ArenaSLGUnit* unit) { return unit ? &unit->transform() : nullptr; }

// Clip index of a skill's animation name; -1 for a name the units do not play.
int AnimIndexOf(const std::string& name) {
    // Names must match exactly, including case; "Skill" gives 5 and "skill" gives -1.
    static const std::map<std::string, int> clips = {{"Idle", 0}, {"Skill", 5}, {"BossSkill_1", 6}, {"BossSkill_2", 7}};
    auto it = clips.find(name);
    return it == clips.end() ? -1 : it->second;
}
}  // namespace

ArenaSLGUnit* UnitSkillBackboard::Self() const { return self_.Get(); }
void UnitSkillBackboard::SetSelf(ArenaSLGUnit* unit) { self_ = unit; }
ArenaSLGUnit* UnitSkillBackboard::Target() const { return target_.Get(); }
void UnitSkillBackboard::SetTarget(ArenaSLGUnit* unit) { target_ = unit; }

// A missing unit gives 0, which is also a possible index, so 0 alone does not prove that there is
// no unit.
int64_t UnitSkillBackboard::GetSelfUnitId() const { return Self() ? Self()->UnitIndex() : 0; }
int64_t UnitSkillBackboard::GetTargetUnitId() const { return Target() ? Target()->UnitIndex() : 0; }
platform::engine::Transform* UnitSkillBackboard::GetSelfTransform() const { return TransformOf(Self()); }
platform::engine::Transform* UnitSkillBackboard::GetTargetTransform() const { return TransformOf(Target()); }

void UnitSkillBackboard::AddEffect(const Formation::SkillEvent::EventBodyEffectData& data, EffectCallback callback) {
    ArenaSLGUnit* host = nullptr;
    if (data.TargetType == EnumSkillEventTarget::Target) host = Target();
    else if (data.TargetType == EnumSkillEventTarget::Self) host = Self();
    if (!host) return;
    Vector3 dir = BaseDirection(data.Dir);
    // Root is the host's own forward here, even for Self; the formation backboard points from Self
    // to Target instead.
    if (data.Dir == EnumSkillEventDir::Root) dir = host->transform().forward();
    else if (data.Dir == EnumSkillEventDir::Negative) dir = -host->transform().forward();
    auto effects = host->CompManager().UnitEffectComp();
    if (!effects) return;
    // The length comes from the record: a start of 1.0 and an end of 1.5 give 0.5.
    effects->Add(data.EffectResPath, host->sceneObject(), data.Offset, dir, data.EndTime() - data.StartTime(),
                 std::move(callback));
}

void UnitSkillBackboard::AddBullet(const Formation::SkillEvent::EventBodyEffectData& data) {
    ArenaSLGUnit* self = Self();
    if (!self) return;
    IArenaSLGDriver* driver = ArenaSLGDriverRegistry::GetInstance();
    if (!driver) return;
    const Vector3 selfPos = self->transform().position();
    ArenaSLGBulletData bullet;
    bullet.BulletPrefabPath = data.EffectResPath;
    bullet.BulletType = EBullet::Bullet;
    bullet.StartPos = {selfPos.x, kBulletHeight, selfPos.z};
    // The aim that stays when there is no Target.
    bullet.TargetPos = {0, kBulletHeight, 0};
    if (ArenaSLGUnit* target = Target()) {
        // A boss is aimed at through its own bullet position, and TargetTF is left unset; for
        // other units the aim is their position and the transform goes along. A soldier at (3,
        // 1.2, 7) gives the aim (3, 0.5, 7).
        if (dynamic_cast<ArenaSLGBoss*>(target)) {
            const Vector3 aim = target->GetBulletPosi();
            bullet.TargetPos = {aim.x, kBulletHeight, aim.z};
        } else {
            const Vector3 aim = target->transform().position();
            bullet.TargetPos = {aim.x, kBulletHeight, aim.z};
            bullet.TargetTF = &target->transform();
        }
    }
    ArenaSLGFormation* formation = self->Formation();
    // Speed belongs to the formation's template, so a unit without a formation or template gets 0.
    bullet.Speed = formation && formation->TemplateCfg() ? formation->TemplateCfg()->BulletSpeed : 0;
    bullet.ParentTF = &self->transform();
    bullet.ArcHeightRate = 0;
    auto flight = std::make_shared<ArenaSLGBullet>();
    // The flight gets its data before the driver receives it.
    flight->Init(bullet);
    driver->AddBullet(flight);
}

void UnitSkillBackboard::PlayAnim(const Skill::Event::EventAnimData& data) {
    ArenaSLGUnit* self = Self();
    const int index = AnimIndexOf(data.AnimName);
    // A name without a clip index leaves the current animation untouched.
    if (!self || index < 0) return;
    if (auto anim = self->CompManager().UnitAnimComp()) anim->Play(index, 1, 0);
}

}  // namespace ArenaSLG::FunComp::Func
