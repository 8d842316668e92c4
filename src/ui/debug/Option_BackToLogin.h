#pragma once
#include "platform/uikit/Button.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

// Debug option: back to the login scene (refused in hidden-trigger mode).
class Option_BackToLogin : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Button> button;

    void Start() override;
    void OnClick();
};
