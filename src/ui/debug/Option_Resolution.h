#pragma once
#include <string>

#include "platform/uikit/Button.h"
#include "platform/uikit/Text.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

// Debug option: the screen resolution, a tenth of the display size per step.
class Option_Resolution : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Text> currentResolution;
    platform::engine::Ref<platform::uikit::Button> decreaseButton;
    platform::engine::Ref<platform::uikit::Button> increaseButton;
    int widthDelta = 0;
    int heightDelta = 0;

    void Start() override;
    void OnEnable() override;
    void OnDecrease();
    void OnIncrease();
    void Show(int width, int height);
};
