/*
 * Moves a value toward a target like a critically damped spring, one time step per call. The
 * caller must keep `velocity` between calls.
 */
#pragma once
#include <algorithm>
#include <limits>

namespace platform::engine::math {

// The engine's critically damped approach of current toward target; velocity carries the
// state between calls. Never overshoots the target.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = std::numeric_limits<float>::infinity()) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x and stays between 0 and 1 for any x >= 0, so long frames do not blow up.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by pretending the target is nearer.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the output reached or passed the real target; it then lands there with zero
    // velocity.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

}  // namespace platform::engine::math
