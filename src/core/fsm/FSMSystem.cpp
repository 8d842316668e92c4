/*
 * Keeps states by id and moves between them. StartState enters the first one; TransitionState then
 * runs the leave hook, the enter hook and last the pointer change. Both find their target through
 * one lookup that logs a miss, and a refused request leaves the current and previous states as
 * they were.
 */
#include "core/fsm/FSMSystem.h"

#include <string>

#include "core/Debuger.h"

namespace {
constexpr int kNoState = -1;
}

void FSMSystem::AddState(std::shared_ptr<FSMState> state) {
    if (!state) return;
    if (stateDict.count(state->StateId) != 0) return;
    // Set after the duplicate check, so a rejected state is not bound to this machine.
    state->system = this;
    stateDict.emplace(state->StateId, std::move(state));
}

void FSMSystem::RemoveState(int stateId) { stateDict.erase(stateId); }

std::shared_ptr<FSMState> FSMSystem::FindOrReport(int stateId) const {
    auto found = stateDict.find(stateId);
    if (found != stateDict.end()) return found->second;
    Debuger::LogError("state error -> nextStateId:" + std::to_string(stateId));
    if (prevState) Debuger::LogError("state error -> prevState:" + std::to_string(prevState->StateId));
    return nullptr;
}

void FSMSystem::StartState(int stateId, const std::vector<std::any>& param) {
    if (stateId == kNoState) {
        Debuger::LogError("Next stateID is Empty");
        return;
    }
    std::shared_ptr<FSMState> state = FindOrReport(stateId);
    if (!state) return;
    state->DoBeforeEnter(param);
    currentState = std::move(state);
}

void FSMSystem::TransitionState(int nextStateId, const std::vector<std::any>& param) {
    if (!currentState) return;
    if (nextStateId == kNoState) {
        Debuger::LogError("Next stateID is Empty");
        return;
    }
    if (nextStateId == currentState->StateId) {
        Debuger::LogError("切换状态重复：" + std::to_string(nextStateId));
        return;
    }
    // Looked up before any hook runs, so an unknown id never half-leaves the current state.
    std::shared_ptr<FSMState> next = FindOrReport(nextStateId);
    if (!next) return;
    // Keep the state being left alive through its own hook, whatever the hook does.
    std::shared_ptr<FSMState> leaving = currentState;
    leaving->DoBeforeLeave(nextStateId);
    // Going from 1 to 2, CurrentState() still gives 1 inside both hooks.
    next->DoBeforeEnter(param);
    prevState = std::move(leaving);
    currentState = std::move(next);
}
