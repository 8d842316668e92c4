/*
 * Moves one timer's clock on by a frame and marks when it is due.
 */
#include "core/timers/TimerData.h"

void TimerData::Step(float scaledDelta, float unscaledDelta) {
    if (isPause) return;
    currentTimer += isIgnoreTimeScale ? unscaledDelta : scaledDelta;
    // The test is inclusive, so an interval of 0 is done on the first unpaused step.
    if (interval <= currentTimer) isDone = true;
}
