#pragma once
#include "platform/uikit/Button.h"
#include "platform/uikit/InputField.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

// Debug option: the device name the update road reports.
class Option_SetDeviceName : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::InputField> inputField;
    platform::engine::Ref<platform::uikit::Button> button;

    void Start() override;
    void OnClick();
};
