/*
 * Runs a sprite's fill as a routine that adds the frame time, writes the fraction to the material
 * and waits a frame until the duration is reached.
 */
#include "world/effects/SpriteRendererFilled.h"

#include "platform/engine/EngineState.h"
#include "platform/engine/scene/SceneObject.h"

void SpriteRendererFilled::Awake() { spriteRenderer = sceneObject()->GetComponent<platform::engine::SpriteRenderer>(); }

void SpriteRendererFilled::SetFill(float current, float duration, std::function<void()> callback) {
    StartRoutine(Fill(current, duration, std::move(callback)));
}

// The arguments are taken by value because the routine outlives the call that started it.
platform::engine::Routine SpriteRendererFilled::Fill(float current, float duration, std::function<void()> callback) {
    for (;;) {
        current += platform::engine::Time::deltaTime();
        // A fill of no length is full at once.
        const float amount = duration > 0 ? current / duration : 1.0f;
        if (auto* renderer = spriteRenderer.Get()) renderer->material().SetFloat("_FillAmount", amount);
        // Written as a negation so that a NaN time ends the loop too.
        if (!(current < duration)) break;
        co_await platform::engine::NextFrame{};
    }
    if (callback) callback();
}
