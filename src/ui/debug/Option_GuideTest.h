#pragma once
#include <optional>
#include <string>

#include "platform/uikit/Button.h"
#include "platform/uikit/InputField.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

// Debug option: starts the tutorial guide of the typed number.
class Option_GuideTest : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::InputField> inputField;
    platform::engine::Ref<platform::uikit::Button> button;

    void Start() override;
    void OnClick();
    // A whole number as the platform reads one (white space around, a sign, 32 bits), or none.
    static std::optional<int> ParseWholeNumber(const std::string& text);
};
