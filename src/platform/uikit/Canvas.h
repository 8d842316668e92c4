#pragma once
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {
class Camera;
}

namespace platform::uikit {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// Shader channels a canvas passes to its graphics (bit mask).
enum AdditionalCanvasShaderChannels : int {
    ChannelNone = 0,
    ChannelTexCoord1 = 1,
    ChannelTexCoord2 = 2,
    ChannelTexCoord3 = 4,
    ChannelNormal = 8,
    ChannelTangent = 16
};

// Where interface graphics are drawn. A root canvas (no canvas above it) in a screen-space
// mode covers the screen: its rect takes the screen size divided by the scale factor in the
// canvas update, which runs after the frame's late update, so a new size is seen from the
// next frame on. A nested canvas with sorting override sorts its graphics by its own order.
class Canvas : public engine::Component {
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    engine::Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(engine::Camera* c) { worldCamera_ = c; }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int v) { sortingOrder_ = v; }
    int additionalShaderChannels() const { return additionalShaderChannels_; }
    void SetAdditionalShaderChannels(int mask) { additionalShaderChannels_ = mask; }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f) { scaleFactor_ = f; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    // The scale factor and pixels per unit are the scaler's to set.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Property("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode, Template | Copy);
        d.Property("worldCamera", &Canvas::worldCamera, &Canvas::SetWorldCamera, Template | Copy);
        d.Property("planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance, Template | Copy);
        d.Property("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting, Template | Copy);
        d.Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder, Template | Copy);
        d.Property("additionalShaderChannels", &Canvas::additionalShaderChannels, &Canvas::SetAdditionalShaderChannels,
                   Template | Copy);
    }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order its graphics sort by: its own when it overrides sorting or is a root,
    // otherwise that of the canvas above.
    int renderOrder() const;
    // The camera that sees this canvas for pointer and screen conversions (nullptr: overlay).
    engine::Camera* eventCamera() const;
    RectTransform* rectTransform() const;

    // Runs the scaler, places and sizes the root rect, and rebuilds dirty layouts.
    void UpdateCanvas();
    // Updates every active root canvas now (the engine does it after each late update).
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void PlaceRoot();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    engine::Ref<engine::Camera> worldCamera_;
    float planeDistance_ = 100;
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    int additionalShaderChannels_ = 0;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
};

}  // namespace platform::uikit
