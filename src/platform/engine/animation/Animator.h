#pragma once
#include <memory>
#include <string>

#include "platform/engine/animation/AnimatorUpdateMode.h"
#include "platform/engine/animation/RuntimeAnimatorController.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

// The state-machine animator: its update mode and its controller with the clips.
class Animator : public Component {
public:
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    // Playback speed multiplier; 0 freezes the pose.
    float speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value; }
    const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> c) { controller_ = std::move(c); }

    // Templates give the update mode and the controller's clips ("clips"); copies (the engine's
    // own copier) carry the mode and the controller, not the speed.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Property("updateMode", &Animator::updateMode, &Animator::SetUpdateMode, Template | Copy);
        d.Custom("clips", Template);
        d.Property("runtimeAnimatorController", &Animator::runtimeAnimatorController,
                   &Animator::SetRuntimeAnimatorController, Copy);
    }

    // Nothing is drawn here, so a play request is held as state: the state asked for, its layer,
    // the normalized start time and the blend length (0 for a cut).
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0) {
        playingState_ = stateName;
        playingLayer_ = layer;
        playingNormalizedTime_ = normalizedTime;
        crossFadeDuration_ = 0;
    }
    void CrossFadeInFixedTime(const std::string& stateName, float fixedDuration) {
        playingState_ = stateName;
        playingLayer_ = -1;
        playingNormalizedTime_ = 0;
        crossFadeDuration_ = fixedDuration;
    }
    const std::string& playingState() const { return playingState_; }
    int playingLayer() const { return playingLayer_; }
    float playingNormalizedTime() const { return playingNormalizedTime_; }
    float crossFadeDuration() const { return crossFadeDuration_; }

private:
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    float speed_ = 1;
    std::shared_ptr<RuntimeAnimatorController> controller_;
    std::string playingState_;
    int playingLayer_ = -1;
    float playingNormalizedTime_ = 0;
    float crossFadeDuration_ = 0;
};

}  // namespace platform::engine
