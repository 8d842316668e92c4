#pragma once

// Whether a baked clip starts over at its end or holds its last frame.
enum class GPUSkinningWrapMode { Once = 0, Loop = 1 };
