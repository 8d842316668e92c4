#pragma once

namespace PM {

// The kinds of timed motion an entity runs, one of each at a time; NumType counts them.
enum class BehaviorType { Invalid = -1, Move = 0, Turn = 1, NumType = 2 };

}  // namespace PM
