#pragma once
#include "platform/uikit/Button.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

// Debug option: wipes the downloaded bundles and resets the saved version. Hidden until unlocked.
class Option_CleanSandbox : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Button> cleanButton;

    void Start() override;
    void OnClick();
};
