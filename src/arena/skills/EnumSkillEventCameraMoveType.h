#pragma once

// How a skill's camera move runs. The tables hold the numbers.
enum class EnumSkillEventCameraMoveType : int { None = 0, Normal = 1, Lerp = 2, Immediate = 3 };
