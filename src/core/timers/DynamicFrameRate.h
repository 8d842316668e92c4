#pragma once
#include "core/MonoSingleton.h"

// Lets the engine's target frame rate follow the screen: a low rate while the map stands
// still, a high one while it moves, and held high for forced windows, scroll drags and guides.
// Does nothing until switched on with SetActive(true).
class DynamicFrameRate : public MonoSingleton<DynamicFrameRate> {
public:
    bool isActive = false;
    int highFrameRate = 60;
    int middleFrameRate = 50;
    int lowFrameRate = 30;
    int originalFrameRate = 60;
    int hopeFrameRate = 30;
    float forceHighDuration = 0;
    bool isUsingUpdate = false;
    bool isScrolling = false;
    bool isGuiding = false;

    void SetFrameRateNum(int high, int middle, int low);
    void SetOriginalFrame(int frameRate);
    void SetActive(bool active);
    void SetHigh();
    void SetMiddle();
    void SetLow();
    bool IsForceHigh() const;
    void SetForceHigh(float duration);
    void SetForce_Scrolling(bool scrolling);
    void SetForce_Guiding(bool guiding);
    int GetDeviceHighFrame() const;

    void Update() override;

private:
    static void Apply(int frameRate);
};
