#pragma once
#include <any>
#include <vector>

class FSMSystem;

// Base of the states of an FSMSystem. Every hook does nothing here.
class FSMState {
public:
    // -1 is "no state" and is refused by the machine.
    int StateId = -1;
    // The machine the state was added to.
    FSMSystem* system = nullptr;

    FSMState() = default;
    explicit FSMState(int stateId) : StateId(stateId) {}
    virtual ~FSMState() = default;
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    virtual void DoBeforeEnter(const std::vector<std::any>& param);
    virtual void DoBeforeLeave(int nextStateId);
    virtual void DoUpdate();
    virtual void DoFixedUpdate();
};
