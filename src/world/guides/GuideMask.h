#pragma once
#include <string>

#include "core/events/Delegate.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Ref.h"

class GuideMaskItem;
namespace platform::engine {
class SceneObject;
class Transform;
}  // namespace platform::engine

namespace KDV::UI {

class GuideShowItem;

// The scripts' side of the tutorial mask: one mask object at a time made from the item
// template, pointed at an interface button or toggle, a world object or a bare point.
class GuideMask {
public:
    using Action = Delegate<>;
    using Vector2 = platform::engine::Vector2;
    using Vector3 = platform::engine::Vector3;
    using SceneObject = platform::engine::SceneObject;

    static constexpr const char* kMaskAsset = "UI_Item/GuideMask.prefab";
    static constexpr const char* kNodeMissing = "【引导遮罩节点无法找到】";
    static constexpr const char* kNodeWithoutEvent = "【引导遮罩节点没有事件】";
    static constexpr const char* kNodeDestroyed = "【引导遮罩节点被异常销毁】";

    static inline platform::engine::Ref<SceneObject> guideMask;
    // Read by HideCursor and HideRing; nothing in the host fills it.
    static inline platform::engine::Ref<GuideShowItem> guideShowItem;

    static void ShowGuideMaskByNode(const std::string& permeateNode, Action callback);
    static void ShowGuideMaskByUIButton(SceneObject* node, Action callback);
    static void ShowGuideMaskByWorldButton(platform::engine::Transform* worldButton, Action callback, float radius);
    static void ShowGuideMaskByUIPosition(Vector2 uiPosition, Action bgClickCallback, float radius);
    static bool IsGuideMaskShowed();
    static void SetMaskRaycast(bool active);
    static void SetForceGuide();
    static void HideMaskImage();
    static GuideMaskItem* GetItem();
    static void ForceDestroyGuideMask(bool isBreak);
    static void SetBreakGuideMaskCallback(Action onBreakCallback);
    static void ShowFinger_Click(int direction);
    static void ShowFinger_EliminateSlide(Vector2 uiPositionFrom, Vector2 uiPositionTo, Vector3 worldPositionCenter,
                                          int direction);
    static void ShowFinger_EliminateSlide_ForMatch3Lite(Vector2 uiPositionFrom, Vector2 uiPositionTo,
                                                        Vector3 worldPositionCenter, int direction,
                                                        SceneObject* match3LiteBoard);
    static void ShowFinger_EliminateSlide_PuzzleMaze(Vector2 uiPositionFrom, Vector2 uiPositionTo,
                                                     Vector3 worldPositionCenter, bool isCross, int direction);
    static void ShowFinger_RadarSlide(Vector2 uiPositionFrom, Vector2 uiPositionTo, int direction);
    static void HideCursor();
    static void HideRing();
    static void DoClickCallBack();

    static void ResetForTests() {
        guideMask = nullptr;
        guideShowItem = nullptr;
    }

private:
    static void ShowOnNode(SceneObject* node, const std::string& nodeName, Action callback);
    // Makes, stores and activates a new mask object; its mask component or none.
    static GuideMaskItem* MakeMask();
};

}  // namespace KDV::UI
