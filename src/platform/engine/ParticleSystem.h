#pragma once
#include "platform/engine/Component.h"

namespace platform::engine {

// A particle effect. The headless engine simulates nothing: it marks the object whose
// renderer draws the particles.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.0f;  // seconds of one emission cycle
    };
    MainModule main;
};

}  // namespace platform::engine
