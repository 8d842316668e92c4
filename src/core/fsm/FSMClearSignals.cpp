/*
 * Resets named animator triggers on state entry and exit. Both hooks pass their own list to one
 * helper, which looks for the trigger component on the animator's scene object.
 */
#include "core/fsm/FSMClearSignals.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorTriggers.h"
#include "platform/engine/scene/SceneObject.h"

namespace {
void ResetAll(platform::engine::Animator& animator, const std::vector<std::string>& names) {
    platform::engine::SceneObject* owner = animator.sceneObject();
    auto* triggers = owner ? owner->GetComponent<platform::engine::AnimatorTriggers>() : nullptr;
    // With no owner or no trigger component the names are skipped silently.
    if (!triggers) return;
    for (const std::string& name : names) triggers->ResetTrigger(name);
}
}  // namespace

void FSMClearSignals::OnStateEnter(platform::engine::Animator& animator) { ResetAll(animator, clearAtEnter); }

void FSMClearSignals::OnStateExit(platform::engine::Animator& animator) { ResetAll(animator, clearAtExit); }
