/*
 * Fades a model's fresnel colour, intensity and range to a target, holds them and fades back.
 * Awake reads the starting values, ChangeModelFresnelColor stores the target and restarts the
 * clock, and Update moves through the states Change, Wait, Reset and Over. The three times are
 * points on one clock, so they should satisfy targetTime <= resetTime <= allTime.
 */
#include "world/effects/ChangeModelFresnelColorComponent.h"

#include <algorithm>

#include "platform/engine/EngineState.h"
#include "platform/engine/scene/SceneObject.h"

using platform::engine::Color;
using platform::engine::SkinnedMeshRenderer;

namespace {

constexpr const char* kFresnelCol = "_FresnelCol";
constexpr const char* kFresnelColInt = "_FresnelColInt";
constexpr const char* kFresnelRage = "_FresnelRage";

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Color Lerp(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

void ChangeModelFresnelColorComponent::Awake() {
    auto* renderer = sceneObject()->GetComponentInChildren<SkinnedMeshRenderer>();
    // The first material of the first renderer found supplies the starting values for all meshes.
    // If there is none, they stay at zero.
    if (!renderer || renderer->sharedMaterials().empty() || !renderer->sharedMaterials().front()) return;
    const platform::engine::Material& material = *renderer->sharedMaterials().front();
    initColor = material.GetColor(kFresnelCol);
    initColorIntensity = material.GetFloat(kFresnelColInt);
    initRange = material.GetFloat(kFresnelRage);
}

void ChangeModelFresnelColorComponent::ChangeModelFresnelColor(float r, float g, float b, float a, float intensity,
                                                               float range, float targetTimeValue, float resetTimeValue,
                                                               float time) {
    mState = FresnelColorChangeState::Change;
    curTime = 0;
    // The renderers are collected anew on each call, so meshes added since the last one are
    // included.
    skinMeshs.clear();
    for (SkinnedMeshRenderer* renderer : sceneObject()->GetComponentsInChildren<SkinnedMeshRenderer>())
        skinMeshs.emplace_back(renderer);
    targetColor = {r, g, b, a};
    targetColorIntensity = intensity;
    targetRange = range;
    targetTime = targetTimeValue;
    resetTime = resetTimeValue;
    allTime = time;
}

float ChangeModelFresnelColorComponent::RampPosition() const {
    // A ramp of no length is already at its end.
    float t = 0;
    // With times 1, 3 and 4, the ramp is 0.5 at 0.5 seconds while rising, and 1 - (3.5 - 3) / (4 -
    // 3) = 0.5 at 3.5 seconds while falling.
    if (mState == FresnelColorChangeState::Change) t = targetTime > 0 ? curTime / targetTime : 1.0f;
    else t = allTime > resetTime ? 1.0f - (curTime - resetTime) / (allTime - resetTime) : 0.0f;
    return std::clamp(t, 0.0f, 1.0f);
}

void ChangeModelFresnelColorComponent::Update() {
    // With no renderers the clock does not advance either.
    if (mState == FresnelColorChangeState::None || mState == FresnelColorChangeState::Over || skinMeshs.empty()) return;
    curTime += platform::engine::Time::deltaTime();
    // Wait writes nothing: the materials keep the values last written.
    if (mState == FresnelColorChangeState::Change || mState == FresnelColorChangeState::Reset) {
        const float t = RampPosition();
        curColor = Lerp(initColor, targetColor, t);
        curColorIntensity = Lerp(initColorIntensity, targetColorIntensity, t);
        curRange = Lerp(initRange, targetRange, t);
        WriteToMeshes(curColor, curColorIntensity, curRange);
    }
    // The state changes after the write, so the frame that passes targetTime still writes the full
    // target, and the last frame of Reset writes the initial values. The latest time is tested
    // first, because a clock past allTime is past the earlier times as well.
    if (curTime >= allTime) mState = FresnelColorChangeState::Over;
    else if (curTime >= resetTime) mState = FresnelColorChangeState::Reset;
    else if (curTime >= targetTime) mState = FresnelColorChangeState::Wait;
}

// Ends a running change at once, as Update does nothing in the None state. Before the first
// ChangeModelFresnelColor the renderer list is empty and nothing is written.
void ChangeModelFresnelColorComponent::ResetMaterial() {
    mState = FresnelColorChangeState::None;
    WriteToMeshes(initColor, initColorIntensity, initRange);
}

void ChangeModelFresnelColorComponent::WriteToMeshes(const Color& color, float intensity, float range) {
    for (const auto& ref : skinMeshs) {
        SkinnedMeshRenderer* renderer = ref.Get();
        if (!renderer) continue;
        for (const auto& m : renderer->materials()) {
            if (!m) continue;
            m->SetColor(kFresnelCol, color);
            m->SetFloat(kFresnelColInt, intensity);
            m->SetFloat(kFresnelRage, range);
        }
    }
}
