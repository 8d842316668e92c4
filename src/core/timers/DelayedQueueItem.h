#pragma once
#include <functional>

// A main-thread action that becomes due at a game time (seconds).
struct DelayedQueueItem {
    float time = 0;
    std::function<void()> action;
};
