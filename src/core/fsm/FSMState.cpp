/*
 * Empty default hooks, so a state overrides just those it needs.
 */
#include "core/fsm/FSMState.h"

void FSMState::DoBeforeEnter(const std::vector<std::any>& /*param*/) {}
void FSMState::DoBeforeLeave(int /*nextStateId*/) {}
void FSMState::DoUpdate() {}
void FSMState::DoFixedUpdate() {}
