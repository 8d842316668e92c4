#pragma once
#include <functional>

#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Routine.h"

// A sprite filled over time through its material's "_FillAmount".
class SpriteRendererFilled : public platform::engine::Component {
public:
    // Nothing set in templates: the renderer is found at creation.
    template <class D>
    static void DescribeFields(D&) {}

    platform::engine::Ref<platform::engine::SpriteRenderer> spriteRenderer;

    // Fills from current / duration to (at least) 1, one step per frame starting now, then
    // runs the callback when there is one. `current` is the elapsed time to start from.
    void SetFill(float current, float duration, std::function<void()> callback);

    void Awake() override;

private:
    platform::engine::Routine Fill(float current, float duration, std::function<void()> callback);
};
