#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/math/MathTypes.h"

// Keeps a world object at a constant size on screen as the main camera sees it. The scale
// follows the object's own moves only.
class GameObjectFixedScreenSize : public platform::engine::Component {
public:
    float defaultScreenWidth = 1;
    platform::engine::Vector3 defaultPosition{0, 0, 0};
    platform::engine::Vector3 localScale{1, 1, 1};

    void Start() override;
    void Update() override;

private:
    // On-screen width in pixels of one world unit (along the camera's right) at `position`.
    static float ScreenWidthAt(const platform::engine::Vector3& position);
};
