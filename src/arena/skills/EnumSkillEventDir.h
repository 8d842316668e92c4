#pragma once

// Direction of a skill effect. The tables hold the numbers.
enum class EnumSkillEventDir : int { None = 0, Root = 1, Negative = 2, Forward = 3, Back = 4, Left = 5, Right = 6 };
