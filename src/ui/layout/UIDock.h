#pragma once
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "ui/layout/DockEvadeData.h"
#include "ui/layout/DockType.h"

namespace platform::engine {
class SceneObject;
}
namespace platform::uikit {
class RectTransform;
}

// Puts an element on the edge of an area in the direction of an angle (0 down, 90 right,
// +-180 up, -90 left); EvaDe docks step inward until they no longer cover the elements to
// avoid. The area, the element and the elements to avoid are measured once.
class UIDock : public platform::engine::Component {
public:
    template <class T>
    using Ref = platform::engine::Ref<T>;
    using RectTransform = platform::uikit::RectTransform;

    DockType type = DockType::Normal;
    float normalOffsetWidth = 0;
    float normalOffsetHeight = 0;
    Ref<RectTransform> safeRectTransform;
    float UIScreenWidth() const { return UIScreenWidth_; }
    float UIScreenHeight() const { return UIScreenHeight_; }
    Ref<platform::engine::SceneObject> dockGameObject;
    Ref<RectTransform> mDockRect;
    float mDockWidth = 0;
    float mDockHeight = 0;
    std::vector<Ref<RectTransform>> evadeGameObjects;
    float checkValue = 50;
    std::vector<DockEvadeData> evadeDatas;
    float defaultAngle = 0;
    float checkCount = 0;

    // Authored; the sizes, the evade data and the angles are worked out at initialisation.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("type", &UIDock::type, Template);
        d.Field("normalOffsetWidth", &UIDock::normalOffsetWidth, Template);
        d.Field("checkValue", &UIDock::checkValue, Template);
        d.Field("safeRectTransform", &UIDock::safeRectTransform, Template);
        d.Field("dockGameObject", &UIDock::dockGameObject, Template);
        d.Field("evadeGameObjects", &UIDock::evadeGameObjects, Template);
    }

    bool isInitialized = false;

    void ChangeDockPosition(float angle);
    void Init();
    platform::engine::Vector3 CheckFreePlace(float src_x, float src_y, float tgt_x, float tgt_y, bool isDockX,
                                             int maxCount, bool isClear);
    // True when the dock at (x, y) covers no active element to avoid.
    bool CheckIsInEvade(float x, float y) const;

    void Start() override { Init(); }

private:
    void MeasureEvades();
    float UIScreenWidth_ = 0;
    float UIScreenHeight_ = 0;
};
