#pragma once
#include "platform/engine/scene/Component.h"

// Placeholder fitter: on its first frame it waits one frame and ends.
class WXMenuFitter : public platform::engine::Component {
public:
    void Start() override;

private:
    platform::engine::Routine WaitOneFrame();
};
