/*
 * Stores the update mode and a shared controller for an animated component; the code here only
 * keeps these values and advances no animation.
 */
#pragma once
#include <memory>

#include "platform/engine/AnimatorUpdateMode.h"
#include "platform/engine/Component.h"
#include "platform/engine/RuntimeAnimatorController.h"

namespace platform::engine {

// The state-machine animator: its update mode and its controller with the clips.
class Animator : public Component {
public:
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    // Returns a reference to the member, null until one is set; copy it to keep the controller
    // across a later replacement.
    const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> c) { controller_ = std::move(c); }

private:
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    std::shared_ptr<RuntimeAnimatorController> controller_;
};

}  // namespace platform::engine
