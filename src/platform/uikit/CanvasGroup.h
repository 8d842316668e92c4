#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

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

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha, Template | Copy);
        d.Field("interactable", &CanvasGroup::interactable, Template | Copy);
        d.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, Template | Copy);
        d.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, Template | Copy);
    }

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
