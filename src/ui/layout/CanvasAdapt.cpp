/*
 * Adapts the canvas, the interface camera and the safe-area root to the screen in one pass started
 * by Start. The scaler's match is chosen first because the camera size depends on it. After a
 * frame's wait the canvas rectangle is read for the top inset and the background scale. Those two
 * results go into statics, so all instances share them.
 */
#include "ui/layout/CanvasAdapt.h"

#include "core/DefineSymbols.h"
#include "core/events/CSEventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/render/Camera.h"
#include "platform/uikit/CanvasScaler.h"
#include "platform/uikit/RectTransform.h"
#include "ui/UIGlobal.h"

namespace KDV::UI {
namespace {
float CanvasHeight() {
    UIGlobal* root = UIGlobal::Instance();
    auto* rt = root ? root->canvasRectTransform.Get() : nullptr;
    return rt ? rt->rect().height : 0;
}
}  // namespace

void CanvasAdapt::Start() { StartRoutine(Adapt()); }

platform::engine::Routine CanvasAdapt::Adapt() {
    SetAspect();
    SetSize();
    co_await platform::engine::NextFrame{};  // the canvas takes its new size
    SetSafeArea();
    SetBgScaleRatio();
}

void CanvasAdapt::SetAspect() {
    auto* scaler = canvasScaler.Get();
    if (!scaler) return;
    const auto& screen = platform::engine::Engine::Current().screen();
    const float ratio = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    // 0 matches the width and 1 the height. A 1080 x 2340 screen has ratio 0.46 and matches the
    // width; 1080 x 1920 is exactly 0.5625 and matches the height.
    scaler->matchWidthOrHeight = ratio < kWidthMatchAspect ? 0.0f : 1.0f;
}

void CanvasAdapt::SetSize() {
    auto* scaler = canvasScaler.Get();
    auto* camera = uiCamera.Get();
    if (!scaler || !camera) return;
    const auto& screen = platform::engine::Engine::Current().screen();
    const auto reference = scaler->referenceResolution;
    const float ppu = scaler->referencePixelsPerUnit;
    // The exact comparison works because SetAspect stores exactly 0 or 1. With 100 pixels per
    // unit, a reference height of 1920 gives size 9.6; matching a reference width of 1080 on a
    // 1080 x 2340 screen gives 11.7.
    if (scaler->matchWidthOrHeight == 1.0f) camera->SetOrthographicSize(reference.y / ppu * 0.5f);
    else
        camera->SetOrthographicSize(reference.x * static_cast<float>(screen.height) / static_cast<float>(screen.width) /
                                    ppu * 0.5f);
}

void CanvasAdapt::SetSafeArea() {
    const auto& screen = platform::engine::Engine::Current().screen();
    const float screenHeight = static_cast<float>(screen.height);
    const float canvasHeight = CanvasHeight();
    if (screenHeight <= 0 || canvasHeight <= 0) return;  // nothing laid out yet: keep the defaults
    // The safe area is measured from the bottom of the screen. With height 2340, y 60 and safe
    // height 2200, 80 pixels remain on top; on a canvas 1170 high that becomes 40 units. The lower
    // anchor uses paddingBottom as it stands.
    paddingTop = screenHeight - (screen.safeArea.height + screen.safeArea.y);
    paddingTop = paddingTop * canvasHeight / screenHeight;
    if (auto* safe = safeAreaRectTransform.Get()) {
        safe->SetAnchorMin({0, paddingBottom / canvasHeight});
        safe->SetAnchorMax({1, (canvasHeight - paddingTop) / canvasHeight});
    }
    if (DefineSymbols::IsCN()) CSEventManager::Dispatch(CSEventType::OnSafeAreaSetted);
}

void CanvasAdapt::SetBgScaleRatio() {
    UIGlobal* root = UIGlobal::Instance();
    auto* rt = root ? root->canvasRectTransform.Get() : nullptr;
    if (!rt) return;
    const float w = rt->rect().width, h = rt->rect().height;
    const float sx = root->standardAdapterSize.x, sy = root->standardAdapterSize.y;
    // The side that exceeds the standard size by more units sets the scale, and a tie goes to the
    // width. For a standard of 1080 x 1920, a 1080 x 2340 canvas gives 2340 / 1920, about 1.22.
    if (w == sx && h == sy) bgScaleRatio = 1;
    else if (w - sx < h - sy) bgScaleRatio = h / sy;
    else bgScaleRatio = w / sx;
}

void CanvasAdapt::ResetForTests() {
    paddingTop = 0;
    paddingBottom = 0;
    bgScaleRatio = 1;
}

}  // namespace KDV::UI
