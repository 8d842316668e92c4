#pragma once
#include "platform/uikit/Button.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

// Debug option: opens the scripts' game-master panel. Hidden until unlocked.
class Option_GM : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Button> gmButton;

    void Start() override;
    void OnClick();
};
