#pragma once
#include <functional>
#include <string>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Texture.h"
#include "ui/layout/AttachDirType.h"

namespace platform::engine {
class Camera;
}
namespace platform::uikit {
class RectTransform;
}

namespace KDV::UI {

// Interface helpers for the host and the scripts: pointer-over-interface test, keeping an
// element inside an area, placing an element beside a target, screen and camera captures,
// coloured rich text and the soft keyboard's height. Main thread only.
class UITools {
public:
    using RectTransform = platform::uikit::RectTransform;
    using Vector2 = platform::engine::Vector2;
    using Vector3 = platform::engine::Vector3;
    using TextureCallback = std::function<void(platform::engine::TexturePtr)>;

    static std::string Get_TextWithColor(const std::string& text, const std::string& color);
    // Whether the pointer is over interface elements; without `containsUIEvent` a hit on an
    // element whose UIEventTrigger does not block is passed over.
    static bool IsPointerOverUIObject(bool containsUIEvent);
    // Whether `target` overflows `areaTrans`; with `changePosition` it is moved back.
    static bool SetUIArea(RectTransform* target, RectTransform* areaTrans, RectTransform* canvas, Vector2& outSize,
                          bool changePosition);
    // At the end of the frame: a texture of the screen's size, handed to `callback`, which owns it.
    static void CaptureByScreenshot(TextureCallback callback);
    // A temporary render texture of the full interface size that the camera renders into once;
    // none (with an error line) without a camera.
    static platform::engine::TexturePtr CaptureByCamera(platform::engine::Camera* camera);
    static AttachDirType AttachUIToTarget(RectTransform* moveTrans, RectTransform* targetTrans,
                                          AttachDirType attachType, Vector3 offset);
    static AttachDirType AttachUIToTarget(RectTransform* moveTrans, RectTransform* baseTrans,
                                          RectTransform* targetTrans, AttachDirType attachType, Vector3 offset);
    static AttachDirType CheckAttachDirType(platform::engine::Rect targetRect, AttachDirType attachType);
    // The soft keyboard's height in pixels; a failing Java call reaches the caller.
    static int GetKeyBoardHeight();

    // The bounds of `child` and everything under it, in `root`'s local space.
    static platform::engine::Rect RelativeBounds(const RectTransform& root, const RectTransform& child);

private:
    static AttachDirType ChooseSide(const platform::engine::Rect& area, const platform::engine::Rect& target,
                                    float baseWidth, float baseHeight, AttachDirType attachType);
};

}  // namespace KDV::UI
