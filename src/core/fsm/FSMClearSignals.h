#pragma once
#include <string>
#include <vector>

namespace platform::engine {
class Animator;
}

// Behaviour of an animation state: clears named triggers of the animator when the state is
// entered or left, so a trigger set meanwhile does not fire a second transition.
class FSMClearSignals {
public:
    std::vector<std::string> clearAtEnter;
    std::vector<std::string> clearAtExit;

    virtual ~FSMClearSignals() = default;
    virtual void OnStateEnter(platform::engine::Animator& animator);
    virtual void OnStateExit(platform::engine::Animator& animator);
};
