#pragma once

namespace ArenaSLG {

// The soldier-kind components under their class names, as the formations add them by soldier
// type. Call once at start-up.
struct ArenaSLGUnitComponentTypes {
    static void Register();
};

}  // namespace ArenaSLG
