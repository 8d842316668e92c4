#pragma once
#include "platform/engine/scene/Component.h"

// Stretches an object over the whole canvas from inside the safe area, on its first frame.
class UIFullScreen : public platform::engine::Component {
public:
    bool allowSetSizeDelta = false;
    void Start() override;
};
