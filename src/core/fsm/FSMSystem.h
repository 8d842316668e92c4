#pragma once
#include <any>
#include <map>
#include <memory>
#include <vector>

#include "core/fsm/FSMState.h"

// A small finite-state machine: states keyed by id, entered and left on request. Nothing
// drives it by itself; the owner calls the transitions and the current state's updates.
// Main thread only.
class FSMSystem {
public:
    std::map<int, std::shared_ptr<FSMState>> stateDict;
    std::shared_ptr<FSMState> prevState;
    std::shared_ptr<FSMState> currentState;

    FSMState* PrevState() const { return prevState.get(); }
    FSMState* CurrentState() const { return currentState.get(); }

    // An absent state or an id already present is ignored (the first state of an id stays).
    void AddState(std::shared_ptr<FSMState> state);
    // The current and previous states are kept even when one of them is removed.
    void RemoveState(int stateId);
    // Enters a state without leaving the current one; the previous state is not changed.
    void StartState(int stateId, const std::vector<std::any>& param = {});
    // Leaves the current state for another; does nothing before the machine was started.
    void TransitionState(int nextStateId, const std::vector<std::any>& param = {});

private:
    std::shared_ptr<FSMState> FindOrReport(int stateId) const;
};
