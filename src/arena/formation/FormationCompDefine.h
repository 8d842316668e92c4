#pragma once

// Ids of a formation's components; they overlap the unit ids, a manager holds one kind only.
struct FormationCompDefine {
    static constexpr int EffectCompName = 1;
    static constexpr int SkillCompName = 2;
};
