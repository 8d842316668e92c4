#pragma once

// How the following layer of a two-layer bar catches up: at a fixed rate or in a fixed time.
enum class DoubleProgressChangeType { Speed = 0, Time = 1 };
