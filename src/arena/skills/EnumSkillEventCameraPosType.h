#pragma once

// Where a skill's camera move goes. The tables hold the numbers.
enum class EnumSkillEventCameraPosType : int {
    None = 0,
    Default = 1,
    Self = 2,
    SelfPosition = 3,
    Target = 4,
    TargetPosition = 5,
    Position = 6
};
