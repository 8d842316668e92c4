#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {
class Camera;
}
namespace platform::uikit {
class CanvasScaler;
class RectTransform;
}  // namespace platform::uikit

namespace KDV::UI {

// Fits the interface to the screen: scaler match, interface camera size, the safe-area root
// below the top inset and the background scale. Publishes its results in the statics, which
// the UI root hands on.
class CanvasAdapt : public platform::engine::Component {
public:
    platform::engine::Ref<platform::engine::Camera> uiCamera;
    platform::engine::Ref<platform::uikit::CanvasScaler> canvasScaler;
    platform::engine::Ref<platform::uikit::RectTransform> safeAreaRectTransform;

    // Authored; no script binding.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("uiCamera", &CanvasAdapt::uiCamera, Template);
        d.Field("canvasScaler", &CanvasAdapt::canvasScaler, Template);
        d.Field("safeAreaRectTransform", &CanvasAdapt::safeAreaRectTransform, Template);
    }

    static inline float paddingTop = 0;
    static inline float paddingBottom = 0;
    static inline float bgScaleRatio = 1;
    static constexpr float kWidthMatchAspect = 0.5625f;

    void Start() override;

    void SetAspect();
    void SetSize();
    void SetSafeArea();
    void SetBgScaleRatio();

    // Tests only: the statics back to their initial values (each test has a fresh engine).
    static void ResetForTests();

private:
    platform::engine::Routine Adapt();
};

}  // namespace KDV::UI
