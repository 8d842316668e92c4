#pragma once
#include "platform/uikit/Button.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

// Debug option: all log levels, or errors only, for host and scripts.
class Option_Log : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Button> openButton;
    platform::engine::Ref<platform::uikit::Button> closeButton;

    static constexpr int kAllLevels = 7;
    static constexpr int kErrorsOnly = 4;

    void Start() override;
    void OnOpen();
    void OnClose();
};
