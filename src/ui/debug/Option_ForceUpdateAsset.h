#pragma once
#include "platform/uikit/Button.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/Text.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

// Debug option: forces a resource update at the next start, to the typed version or the latest.
class Option_ForceUpdateAsset : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Text> currentValue;
    platform::engine::Ref<platform::uikit::Button> openButton;
    platform::engine::Ref<platform::uikit::InputField> inputField;

    void Start() override;
    void OnClick();
};
