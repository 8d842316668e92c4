#pragma once
#include <functional>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {
class Camera;
}
namespace platform::uikit {
class PhysicsRaycaster;
class Physics2DRaycaster;
}  // namespace platform::uikit

namespace Game {

// Turns a short tap on the map into a tile location for the scripts (onClickTile). A press or
// release over the interface never taps; a press held too long or dragged too far is no tap;
// taps closer together than clickIntervalTime (real time) count once. Main thread only.
class MapInput : public platform::engine::Component {
public:
    using ClickTile = std::function<void(float, float)>;

    float mouseDownTime = 0;
    platform::engine::Vector3 mouseDownPosition{0, 0, 0};
    float clickMaxTime = 0.5f;
    float clickMaxDistance = 10;
    float clickIntervalTime = 0.2f;
    float lastClickTime = 0;
    platform::engine::Ref<platform::engine::Camera> camera;
    platform::engine::Ref<platform::uikit::PhysicsRaycaster> raycaster;
    platform::engine::Ref<platform::uikit::Physics2DRaycaster> raycaster2D;
    float tileWidth = 0;
    float tileHeight = 0;
    ClickTile onClickTile;
    bool inputEnable = true;

    // The scene settings, and the listener the scripts set.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("clickMaxTime", &MapInput::clickMaxTime, Template);
        d.Field("clickMaxDistance", &MapInput::clickMaxDistance, Template);
        d.Field("clickIntervalTime", &MapInput::clickIntervalTime, Template);
        d.Field("inputEnable", &MapInput::inputEnable, Template);
        d.Field("camera", &MapInput::camera, Template);
        d.Field("raycaster", &MapInput::raycaster, Template);
        d.Field("raycaster2D", &MapInput::raycaster2D, Template);
        d.Field("onClickTile", &MapInput::onClickTile, Script);
    }

    void SetTileSize(float width, float height);
    // Also switches both event ray casters, so taps on map objects stop as well.
    void SetInputEnable(bool enable);

    void Update() override;

private:
    void OnPointerUp(platform::engine::Vector2 pointer);
};

}  // namespace Game
