#pragma once
#include <vector>

#include "core/Delegate.h"
#include "core/EventArg.h"

// A timer's callback: receives the object array given at registration.
using TimerCallBack = Delegate<const std::vector<EventArg>&>;
