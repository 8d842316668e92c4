#pragma once

// Whom a skill event addresses. The tables hold the numbers.
enum class EnumSkillEventTarget : int { None = 0, Self = 1, Target = 2, NoTarget = 3 };
