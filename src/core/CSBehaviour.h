#pragma once
#include "core/MonoSingleton.h"

// Turns the engine's frame and application callbacks into host bus events.
class CSBehaviour : public MonoSingleton<CSBehaviour> {
public:
    // Fixed-step time gathered since the last FixedUpdateTenth, in single precision.
    float tenthTime = 0;

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    // Its own quit step: raises the event and keeps the registration.
    void OnApplicationQuit() override;
};
