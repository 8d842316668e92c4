#pragma once

namespace CR {

// How the crowd moves; the group's rally takes Target and Regroup only.
enum class EMoveType : int { None = 0, March = 1, Target = 2, Regroup = 3 };
// The group's physics phase: off, on, or on for a settling time before it switches off.
enum class EPhysicsState : int { None = 0, Enable = 1, Delay = 2 };
// The group's re-parenting onto a moving root: none, applied, or waiting for the physics.
enum class ERootState : int { None = 0, Enable = 1, Delay = 2 };

}  // namespace CR
