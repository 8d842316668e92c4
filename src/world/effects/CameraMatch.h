#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

// Widens the camera's field of view on screens taller than the design size (height : width).
class CameraMatch : public platform::engine::Component {
public:
    int height = 1920;
    int width = 1080;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("height", &CameraMatch::height, Template | Copy);
        d.Field("width", &CameraMatch::width, Template | Copy);
    }
    float tHeight = 0;

    void Start() override;
};
