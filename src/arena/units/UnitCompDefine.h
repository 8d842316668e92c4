#pragma once

// Ids of a unit's components (the key of its component manager).
struct UnitCompDefine {
    static constexpr int AnimComp = 1;
    static constexpr int RenderComp = 2;
    static constexpr int EffectComp = 3;
    static constexpr int SkillComp = 4;
    static constexpr int HurtComp = 10;
};
