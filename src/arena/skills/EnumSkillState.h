#pragma once

namespace ArenaSLG::Skill {

// Life of one skill event: waiting for its start time, running, done.
enum class EnumSkillState : int { None = 0, Start = 1, Update = 2, Complete = 3 };

}  // namespace ArenaSLG::Skill
