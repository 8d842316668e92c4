#pragma once

namespace ArenaSLG {

// What the battle adds to the engine and the bundles: the driver's component type, the readers
// of its data assets (formation templates, the preview layout) and the driver lookup the
// scripts' entry uses.
class ArenaSLGBattleTypes {
public:
    static void Register();
};

}  // namespace ArenaSLG
