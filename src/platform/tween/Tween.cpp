/*
 * Carries a tween from delay through start and progress to its end. Advance is the regular path
 * and Kill the early one; both call OnStart at most once and before the first Apply. killed_ means
 * ended for whatever reason, while completed_ is set only when the end value was applied.
 */
#include "platform/tween/Tween.h"

namespace platform::tween {

// Drops a curve set earlier, because EasedAt prefers a curve and would ignore the new ease.
Tween& Tween::SetEase(Ease e) {
    ease_ = e;
    curve_.reset();
    return *this;
}
Tween& Tween::SetEase(AnimationCurve curve) {
    curve_ = std::move(curve);
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return *this;
}
Tween& Tween::SetTarget(engine::Object* target) {
    target_ = target;
    // Lets TargetLost tell a destroyed target from a tween that never had one.
    hasTarget_ = target != nullptr;
    return *this;
}
Tween& Tween::SetId(const void* id) {
    id_ = id;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    onKill_ = std::move(fn);
    return *this;
}

float Tween::EasedAt(float raw) const {
    if (curve_ && curve_->length() > 0) {
        // Stretches raw over the curve's own key times: keys from 0.5 to 2.5 at raw 0.25 are read
        // at 1.0.
        const float t0 = curve_->keys().front().time, t1 = curve_->keys().back().time;
        return curve_->Evaluate(t0 + (t1 - t0) * raw);
    }
    return Evaluate(ease_, raw);
}

void Tween::Finish() {
    // Both flags are set before the callbacks, so a Kill from inside one returns at once.
    completed_ = true;
    killed_ = true;
    // Keep the tween alive through its own callbacks (they may drop the last handle).
    auto self = shared_from_this();
    if (onComplete_) onComplete_();
    if (onKill_) onKill_();
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !TargetLost()) {
        // Completing during the delay still needs the start values, which OnStart reads.
        if (!started_) {
            started_ = true;
            OnStart();
        }
        elapsed_ = duration_;
        Apply(EasedAt(1), 1);
        Finish();
        return;
    }
    killed_ = true;
    auto self = shared_from_this();
    if (onKill_) onKill_();
}

bool Tween::Advance(float dt) {
    if (killed_) return false;
    if (TargetLost()) {
        killed_ = true;  // the target is gone: end without completing
        return false;
    }
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return true;
        // Time left over from the delay goes to the tween: delay 0.5 with 0.4 waited and a step of
        // 0.2 passes on 0.1.
        dt = delayElapsed_ - delay_;
    }
    if (!started_) {
        started_ = true;
        OnStart();
    }
    elapsed_ += dt;
    if (elapsed_ >= duration_) {
        elapsed_ = duration_;
        Apply(EasedAt(1), 1);
        if (onUpdate_) onUpdate_();
        Finish();
        return false;
    }
    const float raw = duration_ > 0 ? elapsed_ / duration_ : 1;
    Apply(EasedAt(raw), raw);
    if (onUpdate_) onUpdate_();
    // The update callback may have killed the tween.
    return !killed_;
}

}  // namespace platform::tween
