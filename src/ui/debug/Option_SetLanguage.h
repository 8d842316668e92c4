#pragma once
#include "platform/uikit/Button.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

// Debug option: opens the scripts' language settings panel.
class Option_SetLanguage : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Button> button;

    void Start() override;
    void OnClick();
};
