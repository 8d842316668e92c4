#pragma once
#include <string>

#include "platform/uikit/Button.h"
#include "platform/uikit/Text.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

// Debug option: the engine's quality level, one step at a time.
class Option_Quality : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Text> currentQuality;
    platform::engine::Ref<platform::uikit::Button> decreaseButton;
    platform::engine::Ref<platform::uikit::Button> increaseButton;

    void Start() override;
    void OnEnable() override;
    void OnDecrease();
    void OnIncrease();
    void Refresh();
    static std::string LevelText();
};
