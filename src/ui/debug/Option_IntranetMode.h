#pragma once
#include "platform/uikit/Button.h"
#include "platform/uikit/Text.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

// Debug option: switches the intranet mode of the update road.
class Option_IntranetMode : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Text> currentValue;
    platform::engine::Ref<platform::uikit::Button> openButton;
    platform::engine::Ref<platform::uikit::Button> closeButton;

    void Start() override;
    void OnOpen();
    void OnClose();
    void Refresh();
};
