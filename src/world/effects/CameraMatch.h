#pragma once
#include "platform/engine/scene/Component.h"

// Widens the camera's field of view on screens taller than the design size (height : width).
class CameraMatch : public platform::engine::Component {
public:
    int height = 1920;
    int width = 1080;
    float tHeight = 0;

    void Start() override;
};
