#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

// Keeps a world object at a constant size on screen as the main camera sees it. The scale
// follows the object's own moves only.
class GameObjectFixedScreenSize : public platform::engine::Component {
public:
    float defaultScreenWidth = 1;
    platform::engine::Vector3 defaultPosition{0, 0, 0};
    platform::engine::Vector3 localScale{1, 1, 1};

    // Its values are worked out on the first frame; templates set none of them.
    template <class D>
    static void DescribeFields(D&) {}

    void Start() override;
    void Update() override;

private:
    // On-screen width in pixels of one world unit (along the camera's right) at `position`.
    static float ScreenWidthAt(const platform::engine::Vector3& position);
};
