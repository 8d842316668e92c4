#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {
class SceneObject;
}

namespace Game {
class MapCamera;
}

// Keeps the four border markers of the world map level with the camera and hides those
// too far from it.
class WorldMapBounder : public platform::engine::Component {
public:
    using SceneObject = platform::engine::SceneObject;

    static constexpr const char* kNoCameraError = "请注意！场景中未找到 MapCamera";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnMapCameraMoved();

    platform::engine::Ref<SceneObject> topBorderGameObject;
    platform::engine::Ref<SceneObject> leftBorderGameObject;
    platform::engine::Ref<SceneObject> bottomBorderGameObject;
    platform::engine::Ref<SceneObject> rightBorderGameObject;
    platform::engine::Ref<Game::MapCamera> worldMapCamera;
    float thresholdX = 20;
    float thresholdY = 40;

    // The markers and thresholds are set on the component; the camera is found at run time.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("topBorderGameObject", &WorldMapBounder::topBorderGameObject, Template | Copy);
        d.Field("leftBorderGameObject", &WorldMapBounder::leftBorderGameObject, Template | Copy);
        d.Field("bottomBorderGameObject", &WorldMapBounder::bottomBorderGameObject, Template | Copy);
        d.Field("rightBorderGameObject", &WorldMapBounder::rightBorderGameObject, Template | Copy);
        d.Field("thresholdX", &WorldMapBounder::thresholdX, Template | Copy);
        d.Field("thresholdY", &WorldMapBounder::thresholdY, Template | Copy);
    }

private:
    void UpdateBorders();
    void SlideHorizontalBorder(SceneObject* marker, float cx, float cy) const;
    void SlideVerticalBorder(SceneObject* marker, float cx, float cy) const;
};
