/*
 * States of a sound task; Update looks for its end only while Playing.
 */
#pragma once

enum class AudioState : int { None = 0, Playing = 1, Interval = 2, Pause = 3, Over = 4 };
