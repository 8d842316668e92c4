#pragma once
#include "platform/engine/scene/Component.h"

namespace platform::engine {
class SceneObject;
}

namespace platform::uikit {

// Opacity and input switches for an object and everything below it.
class CanvasGroup : public engine::Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups on an object and above it.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const engine::SceneObject* obj);

private:
    float alpha_ = 1;
};

}  // namespace platform::uikit
