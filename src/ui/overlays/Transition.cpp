/*
 * Runs the fade as a chain in which each stage starts the next: Play fades in, OnBlack runs
 * blackCallback and registers the hold timer, WaitTime runs endCallback, and Delay fades out and
 * destroys the object. With the defaults that is 0.2 s in, 1 s held and 0.5 s out. Tween and timer
 * callbacks hold a checked reference, since the object can be destroyed in between.
 */
#include "ui/overlays/Transition.h"

#include "core/timers/Timer.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/uikit/Image.h"
#include "ui/ServiceProbes.h"

namespace KDV::UI {

using platform::engine::Ref;

void Transition::SetParams(float d, float in, float out, Action end, Action black) {
    duration = d;
    fadeIn = in;
    fadeOut = out;
    endCallback = std::move(end);
    blackCallback = std::move(black);
}

void Transition::Play() {
    platform::uikit::Image* image = bgImage.Get();
    // With no fade-in time or no image there is nothing to animate, so the black stage comes at
    // once and blackCallback still runs.
    if (platform::engine::math::Approximately(fadeIn, 0.0f) || !image) {
        if (image) image->SetColor(Black);
        OnBlack();
        return;
    }
    Ref<Transition> self = this;
    platform::tween::Tweens::Fade(image, 1, fadeIn)->OnComplete([self] {
        if (Transition* t = self.Get()) t->OnBlack();
    });
}

void Transition::OnBlack() {
    Run(blackCallback);
    if (::Timer* timers = ::Timer::Instance()) {
        Ref<Transition> self = this;
        holdTimer_ = timers->Register(TimerCallBack::FromCallable([self](const std::vector<EventArg>&) {
                                          if (Transition* t = self.Get()) t->WaitTime();
                                      }),
                                      duration, 0, false);
    }
}

void Transition::WaitTime() {
    // The timer has fired, so OnDestroy has nothing left to unregister.
    holdTimer_.reset();
    Run(endCallback);
    StartRoutine(Delay());
}

platform::engine::Routine Transition::Delay() {
    co_await platform::engine::NextFrame{};
    // Looked up after the one-frame wait, since the image may have gone meanwhile; without it the
    // object is destroyed with no fade.
    platform::uikit::Image* image = bgImage.Get();
    if (!image) {
        DestroyThis();
        co_return;
    }
    Ref<Transition> self = this;
    platform::tween::Tweens::Fade(image, 0, fadeOut)->OnComplete([self] {
        if (Transition* t = self.Get()) t->DestroyThis();
    });
}

void Transition::DestroyThis() { platform::engine::SceneObject::Destroy(sceneObject()); }

void Transition::OnDestroy() {
    if (::Timer* timers = TimerProbe::Existing(); timers && holdTimer_) timers->UnRegister(holdTimer_);
    holdTimer_.reset();
}

// A failing script callback must not stop the fade.
void Transition::Run(const Action& action) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        platform::engine::EngineLog::Exception(e.what());
    }
}

}  // namespace KDV::UI
