#pragma once

namespace PM {

// How a motion ended, as its finish callback hears it.
enum class BehaviorFinishState { Cancel = 0, Success = 1, Clear = 2 };

}  // namespace PM
