#pragma once
#include <vector>

#include "core/events/Delegate.h"
#include "core/events/EventArg.h"

// A timer's callback: receives the object array given at registration.
using TimerCallBack = Delegate<const std::vector<EventArg>&>;
