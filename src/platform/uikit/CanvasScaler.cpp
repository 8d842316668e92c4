/*
 * Turns the screen size into a scale factor and stores it on the root canvas of the same object.
 * The canvas calls Handle while placing itself and reads the factor straight afterwards.
 */
#include "platform/uikit/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Canvas.h"

namespace platform::uikit {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // A size of zero or less would break the division or the logarithm, so the factor falls back
    // to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    const float rw = screenWidth / referenceResolution.x, rh = screenHeight / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(rw, rh);
        case ScreenMatchMode::Shrink: return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms lets opposite ratios cancel: rw = 2, rh = 0.5 and match 0.5 give 1,
    // where a plain average would give 1.25.
    const float blended = std::log2(rw) + (std::log2(rh) - std::log2(rw)) * match;
    return std::pow(2.0f, blended);
}

void CanvasScaler::Handle() {
    auto* canvas = sceneObject()->GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    const auto& screen = engine::Engine::Current().screen();
    canvas->SetScaleFactor(ComputeScaleFactor(static_cast<float>(screen.width), static_cast<float>(screen.height)));
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

}  // namespace platform::uikit
