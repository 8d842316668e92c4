#pragma once
#include "platform/engine/scene/Component.h"

// Destroys its own scene object once `time` seconds of scaled time have passed.
class AutoDestroy : public platform::engine::Component {
public:
    float time = 1;
    float curTime = 0;

    void Update() override;
};
