#pragma once

namespace ArenaSLG {

// Where a boss stands in its skill loop.
enum class EnumBossAction : int { None = 0, Idle = 1, Skill = 2 };

}  // namespace ArenaSLG
