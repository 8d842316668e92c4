#pragma once
#include "arena/ISkillBackBoard.h"

namespace ArenaSLG::Skill {

// A backboard whose services do nothing until a kind offers them.
class AbsSkillBackBoard : public ISkillBackBoard {
public:
    void AddEffect(const Formation::SkillEvent::EventBodyEffectData& /*data*/, EffectCallback /*callback*/) override {}
    void AddBullet(const Formation::SkillEvent::EventBodyEffectData& /*data*/) override {}
    void CameraMove(const Formation::SkillEvent::AbsSkillEventData& /*data*/) override {}
    void RevertCameraMove(const Formation::SkillEvent::AbsSkillEventData& /*data*/) override {}
    void PlayAnim(const Event::EventAnimData& /*data*/) override {}
};

}  // namespace ArenaSLG::Skill
