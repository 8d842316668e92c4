#pragma once

namespace ArenaSLG {

// The template entry "ArenaSLGCamera" (ShakeComp as a reference, the four field-of-view
// values as numbers). Call once at start-up.
struct ArenaSLGCameraComponentTypes {
    static void Register();
};

}  // namespace ArenaSLG
