#pragma once
#include <memory>

#include "core/MonoSingleton.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {
class Camera;
class SceneObject;
}  // namespace platform::engine
namespace platform::uikit {
class Canvas;
class CanvasScaler;
class EventSystem;
class RectTransform;
}  // namespace platform::uikit
class ScreenBlurEffect;
namespace KDV::UI {
class Tip;
class WarningTip;
}  // namespace KDV::UI

// The root of the interface: the canvas, its camera and scaler, the safe-area rectangle
// under which every panel and item is placed, the event system, the two input blockers and
// the screen blur. The fields are authored on the start scene's object.
class UIGlobal : public MonoSingleton<UIGlobal> {
public:
    template <class T>
    using Ref = platform::engine::Ref<T>;

    platform::engine::Vector2 standardAdapterSize{1080, 2400};
    Ref<platform::uikit::RectTransform> safeAreaRectTransform;
    Ref<platform::uikit::RectTransform> canvasRectTransform;
    Ref<platform::uikit::Canvas> canvas;
    Ref<platform::uikit::EventSystem> uiEventSystem;
    Ref<platform::engine::Camera> uiCamera;
    Ref<platform::uikit::CanvasScaler> canvasScaler;
    Ref<ScreenBlurEffect> blurEffect;
    Ref<platform::engine::SceneObject> block;
    Ref<platform::engine::SceneObject> block_UIManager;
    // Made on the root's first frame.
    std::shared_ptr<KDV::UI::Tip> tip;
    std::shared_ptr<KDV::UI::WarningTip> warningTip;

    // Authored on the start scene's object and read by the scripts. The tips, made on the first
    // frame, are bound with the overlays that own them.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("standardAdapterSize", &UIGlobal::standardAdapterSize, Template | Script);
        d.Field("safeAreaRectTransform", &UIGlobal::safeAreaRectTransform, Template | Script);
        d.Field("canvasRectTransform", &UIGlobal::canvasRectTransform, Template | Script);
        d.Field("canvas", &UIGlobal::canvas, Template | Script);
        d.Field("uiEventSystem", &UIGlobal::uiEventSystem, Template | Script);
        d.Field("uiCamera", &UIGlobal::uiCamera, Template | Script);
        d.Field("canvasScaler", &UIGlobal::canvasScaler, Template | Script);
        d.Field("blurEffect", &UIGlobal::blurEffect, Template | Script);
        d.Field("block", &UIGlobal::block, Template | Script);
        d.Field("block_UIManager", &UIGlobal::block_UIManager, Template | Script);
    }

    void Start() override;

    float GetSafeAreaTop() const;
    float GetSafeAreaBottom() const;
    // The vertical offset that centres a child of the safe-area root on the full canvas.
    float GetSafeAreaCenter() const;
    float GetBgScaleRatio() const;
    // The canvas rectangle's size, truncated toward zero.
    int FullScreenSizeWidth() const;
    int FullScreenSizeHeight() const;
    void GetFullScreenSize(float& width, float& height) const;
    void GetSafeScreenSize(float& width, float& height) const;

    // The registered root, without making one (none during shutdown).
    static UIGlobal* Existing() { return mInstance.Get(); }

    void SetEventEnable(bool enable);
    // Switch the blocker only when its own active state differs.
    void SetInputBlock(bool enable);
    void SetUIManagerBlock(bool enable);

private:
    static void SwitchBlocker(const Ref<platform::engine::SceneObject>& blocker, bool enable);
};
