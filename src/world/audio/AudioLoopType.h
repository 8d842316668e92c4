/*
 * Names how a sound row repeats; the numbers are explicit.
 */
#pragma once

enum class AudioLoopType : int { Once = 0, LoopBySequence = 1, LoopByRandom = 2 };
