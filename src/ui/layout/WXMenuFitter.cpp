/*
 * Runs a routine that waits for one frame and changes nothing.
 */
#include "ui/layout/WXMenuFitter.h"

void WXMenuFitter::Start() { StartRoutine(WaitOneFrame()); }

platform::engine::Routine WXMenuFitter::WaitOneFrame() { co_await platform::engine::NextFrame{}; }
