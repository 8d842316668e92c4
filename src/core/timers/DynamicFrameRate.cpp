/*
 * Keeps the wished rate (hopeFrameRate) apart from the rate applied to the engine. SetHigh,
 * SetMiddle and SetLow record the wish; a timed window, a scroll or a guide applies highFrameRate
 * at once, and Update goes back to the wish when no force is left. SetActive(true) must come
 * first, as these calls do nothing while inactive.
 */
#include "core/timers/DynamicFrameRate.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineState.h"

void DynamicFrameRate::Apply(int frameRate) {
    platform::engine::Engine::Current().application().targetFrameRate = frameRate;
}

void DynamicFrameRate::SetFrameRateNum(int high, int middle, int low) {
    highFrameRate = high;
    middleFrameRate = middle;
    lowFrameRate = low;
}

// Only stored; it reaches the engine at the next SetActive call.
void DynamicFrameRate::SetOriginalFrame(int frameRate) { originalFrameRate = frameRate; }

// Switching either way drops all forces and applies the original rate; when switched on, the next
// Update replaces it with hopeFrameRate.
void DynamicFrameRate::SetActive(bool active) {
    isActive = active;
    isGuiding = false;
    isUsingUpdate = false;
    isScrolling = false;
    forceHighDuration = 0;
    Apply(originalFrameRate);
}

void DynamicFrameRate::SetHigh() {
    if (!isActive) return;
    hopeFrameRate = highFrameRate;
    // Needs no IsForceHigh check, since a force applies this same rate.
    Apply(hopeFrameRate);
}

void DynamicFrameRate::SetMiddle() {
    if (!isActive) return;
    hopeFrameRate = middleFrameRate;
    if (!IsForceHigh()) Apply(hopeFrameRate);
}

void DynamicFrameRate::SetLow() {
    if (!isActive) return;
    hopeFrameRate = lowFrameRate;
    if (!IsForceHigh()) Apply(hopeFrameRate);
}

bool DynamicFrameRate::IsForceHigh() const { return isActive && (forceHighDuration > 0 || isScrolling || isGuiding); }

void DynamicFrameRate::SetForceHigh(float duration) {
    if (!isActive) return;
    isUsingUpdate = true;
    // Windows do not add up: with 2 s left, a request for 1 s changes nothing and one for 5 s
    // makes it 5.
    if (duration > forceHighDuration) forceHighDuration = duration;
    Apply(highFrameRate);
}

void DynamicFrameRate::SetForce_Scrolling(bool scrolling) {
    if (!isActive) return;
    isScrolling = scrolling;
    // Ending a scroll applies nothing here; Update restores the wish unless another force remains.
    if (scrolling) Apply(highFrameRate);
}

void DynamicFrameRate::SetForce_Guiding(bool guiding) {
    if (!isActive) return;
    isGuiding = guiding;
    if (guiding) Apply(highFrameRate);
}

// Gives a rate from 60 to 119 by halving fast screens: 144 becomes 72, 240 becomes 120 and then
// 60, while 90 stays.
int DynamicFrameRate::GetDeviceHighFrame() const {
    int rate = platform::engine::Engine::Current().screen().refreshRate;
    if (rate <= 60) return 60;
    while (rate >= 120) rate /= 2;
    return rate;
}

void DynamicFrameRate::Update() {
    if (!isActive) return;
    if (isUsingUpdate) {
        forceHighDuration -= platform::engine::Time::deltaTime();
        if (forceHighDuration <= 0) {
            forceHighDuration = 0;
            isUsingUpdate = false;
        }
    }
    // Runs on every unforced frame, so it also overrides a target rate set elsewhere.
    if (!IsForceHigh()) Apply(hopeFrameRate);
}
