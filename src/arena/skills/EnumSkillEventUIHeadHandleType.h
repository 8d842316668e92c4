#pragma once

// Head-marker scaling of a skill event. The tables hold the numbers.
enum class EnumSkillEventUIHeadHandleType : int { None = 0, Default = 1, Scale_01 = 2 };
