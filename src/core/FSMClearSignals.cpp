/*
 * Resets configured animator triggers when a state is entered or left, with a separate name list
 * for each moment. The triggers live in a component on the animator's own object; without an owner
 * or that component, nothing happens.
 */
#include "core/FSMClearSignals.h"

#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorTriggers.h"
#include "platform/engine/SceneObject.h"

namespace {
void ResetAll(platform::engine::Animator& animator, const std::vector<std::string>& names) {
    platform::engine::SceneObject* owner = animator.sceneObject();
    auto* triggers = owner ? owner->GetComponent<platform::engine::AnimatorTriggers>() : nullptr;
    if (!triggers) return;
    for (const std::string& name : names) triggers->ResetTrigger(name);
}
}  // namespace

void FSMClearSignals::OnStateEnter(platform::engine::Animator& animator) { ResetAll(animator, clearAtEnter); }

void FSMClearSignals::OnStateExit(platform::engine::Animator& animator) { ResetAll(animator, clearAtExit); }
