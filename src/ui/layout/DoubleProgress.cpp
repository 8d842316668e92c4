/*
 * Drives a progress bar made of two filled images, where one takes a new value at once and the
 * other catches up. On a rise the inner image jumps and the outer follows; on a fall the outer
 * jumps and the inner follows. SetValue picks the direction and Update moves the follower after a
 * delay, raising the callbacks. mState links the two; in its Disable state values are applied
 * without motion.
 */
#include "ui/layout/DoubleProgress.h"

#include <limits>

#include "platform/engine/EngineState.h"
#include "platform/uikit/Image.h"

using platform::uikit::Image;

bool DoubleProgress::HasImages() const { return outerProgress && innerProgress; }
// Both fill getters use the image without a check, so call them only after HasImages has returned
// true.
float DoubleProgress::OuterFill() const { return outerProgress->fillAmount(); }
float DoubleProgress::InnerFill() const { return innerProgress->fillAmount(); }

void DoubleProgress::SetOuterValue(float value) {
    if (Image* image = outerProgress.Get()) image->SetFillAmount(value);
}

void DoubleProgress::SetInnerValue(float value) {
    if (Image* image = innerProgress.Get()) image->SetFillAmount(value);
}

void DoubleProgress::SnapBoth(float value) {
    SetOuterValue(value);
    SetInnerValue(value);
}

void DoubleProgress::RaiseChange(float fill) {
    const Delegate<float> callback = changeCallBack;  // a callback may replace it
    if (callback) callback(fill);
}

void DoubleProgress::RaiseComplete() {
    const Delegate<> callback = completeCallBack;
    if (callback) callback();
}

void DoubleProgress::InitValue(float value, Delegate<float> change, Delegate<> complete) {
    // A null callback keeps the one set earlier.
    if (change) changeCallBack = std::move(change);
    if (complete) completeCallBack = std::move(complete);
    mProgressValue = value;
    curDelayTime = 0;
    SnapBoth(value);
}

void DoubleProgress::SetValue(float value) {
    mProgressValue = value;
    if (mState == ProgressState::Disable) {
        SnapBoth(value);
        RaiseComplete();
        return;
    }
    if (!HasImages()) return;
    const float outer = OuterFill();
    if (value > outer) {
        SetInnerValue(value);
        mState = ProgressState::Add;
    } else if (value < outer) {
        SetOuterValue(value);
        mState = ProgressState::Sub;
    } else {
        SnapBoth(value);
        // Reached when the new value equals the outer fill. If a catch-up was running, Update
        // still has to report its end; an idle bar stays idle and raises nothing.
        if (mState != ProgressState::None) mState = ProgressState::Complete;
    }
    // The gap is stored once per value so that timed motion runs at constant speed. Falling from
    // 0.8 to 0.5 leaves a gap of 0.3; with changeTime 0.6 and frames of 0.1 s, each step is 0.05.
    interpolationValue = InnerFill() - OuterFill();
}

// Showing again only leaves Disable, so a catch-up already under way is not interrupted.
void DoubleProgress::SetVisible(bool isVisible) {
    if (!isVisible) mState = ProgressState::Disable;
    else if (mState == ProgressState::Disable) mState = ProgressState::None;
}

float DoubleProgress::Step(float from, float to) const {
    const float dt = platform::engine::Time::deltaTime();
    float distance = speed * dt;
    if (changeType == DoubleProgressChangeType::Time)  // no time at all closes the gap at once
        distance = changeTime > 0 ? interpolationValue * dt / changeTime : std::numeric_limits<float>::infinity();
    return from < to ? from + distance : from - distance;
}

void DoubleProgress::MoveInner() {
    float next = Step(InnerFill(), OuterFill());
    // A step may overshoot, even by an infinite distance, so the fill is held at the target.
    if (next <= OuterFill()) {
        next = OuterFill();
        mState = ProgressState::Complete;
    }
    SetInnerValue(next);
    RaiseChange(next);
}

void DoubleProgress::MoveOuter() {
    float next = Step(OuterFill(), InnerFill());
    if (next >= InnerFill()) {
        next = InnerFill();
        mState = ProgressState::Complete;
    }
    SetOuterValue(next);
    RaiseChange(next);
}

void DoubleProgress::Update() {
    if (!isAuto || !HasImages()) return;
    if (mState == ProgressState::None) {
        // The delay is reset only while idle or by InitValue, so a new value during a catch-up
        // does not wait again.
        curDelayTime = 0;
        return;
    }
    curDelayTime += platform::engine::Time::deltaTime();
    if (curDelayTime < delayChangeTime) return;
    if (mState == ProgressState::Sub) MoveInner();
    else if (mState == ProgressState::Add) MoveOuter();
    // The change callback has just run and may have altered the state or the images, so both are
    // checked afresh. The state goes idle before the completion callback, so a SetValue made
    // inside it starts a new run that is not overwritten.
    if (mState == ProgressState::Complete && HasImages()) {
        mState = ProgressState::None;
        RaiseComplete();
    }
}

void DoubleProgress::OnEnable() { mState = ProgressState::None; }

void DoubleProgress::OnDisable() {
    const bool catchingUp = mState == ProgressState::Add || mState == ProgressState::Sub;
    // Disable is set before the callback, so a SetValue made from it snaps instead of starting a
    // motion that would not be updated.
    mState = ProgressState::Disable;
    if (catchingUp) {
        SnapBoth(mProgressValue);
        RaiseComplete();
    }
}

void DoubleProgress::OnDestroy() {
    // Dropping the callbacks releases whatever they captured.
    changeCallBack = nullptr;
    completeCallBack = nullptr;
}
