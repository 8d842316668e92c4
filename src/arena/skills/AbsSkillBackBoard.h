#pragma once
#include "arena/skills/EnumSkillEventDir.h"
#include "arena/skills/ISkillBackBoard.h"
#include "platform/engine/scene/Transform.h"

namespace ArenaSLG::Skill {

// A backboard whose services do nothing until a kind offers them.
class AbsSkillBackBoard : public ISkillBackBoard {
public:
    // World placement of Self and Target through their transforms; zero and identity without.
    Vector3 GetSelfPosition() const override { return PositionOf(GetSelfTransform()); }
    Vector3 GetTargetPosition() const override { return PositionOf(GetTargetTransform()); }
    Quaternion GetSelfRotation() const override { return RotationOf(GetSelfTransform()); }
    Quaternion GetTargetRotation() const override { return RotationOf(GetTargetTransform()); }
    void AddEffect(const Formation::SkillEvent::EventBodyEffectData& /*data*/, EffectCallback /*callback*/) override {}
    void AddBullet(const Formation::SkillEvent::EventBodyEffectData& /*data*/) override {}
    void CameraMove(const Formation::SkillEvent::AbsSkillEventData& /*data*/) override {}
    void RevertCameraMove(const Formation::SkillEvent::AbsSkillEventData& /*data*/) override {}
    void PlayAnim(const Event::EventAnimData& /*data*/) override {}

protected:
    static Vector3 PositionOf(const platform::engine::Transform* t) { return t ? t->position() : Vector3(0, 0, 0); }
    static Quaternion RotationOf(const platform::engine::Transform* t) {
        return t ? t->rotation() : Quaternion(1, 0, 0, 0);
    }
    // The effect direction a record's direction starts from: forward, back, left or right in
    // world space (forward for None and the directions the kinds work out themselves).
    static Vector3 BaseDirection(EnumSkillEventDir dir) {
        switch (dir) {
            case EnumSkillEventDir::Back: return {0, 0, -1};
            case EnumSkillEventDir::Left: return {-1, 0, 0};
            case EnumSkillEventDir::Right: return {1, 0, 0};
            default: return {0, 0, 1};
        }
    }
};

}  // namespace ArenaSLG::Skill
