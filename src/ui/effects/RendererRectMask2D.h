#pragma once
#include <array>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/IClipper.h"

namespace platform::uikit {
class RectTransform;
}

// A rectangular clip for the non-interface renderers below it (particle effects, meshes in a
// scroll view): their shaders read the world rectangle from the material vector "_ClipRect".
// Writes only when the rectangle moved, since each write gives every renderer below its own
// material instance.
class RendererRectMask2D : public platform::engine::Component, public platform::uikit::IClipper {
public:
    static constexpr const char* CLIP_RECT = "_ClipRect";

    platform::uikit::RectTransform* rectTransform();
    // From world corner 0 (bottom left) to corner 2 (top right).
    platform::engine::Rect worldRect();

    // Writes the last rectangle to every renderer below, changed or not.
    void RefreshMaterialRect();
    void PerformClipping() override;

    void OnEnable() override;
    void OnDisable() override;
    ~RendererRectMask2D() override;

    platform::engine::Ref<platform::uikit::RectTransform> m_RectTransform;
    std::array<platform::engine::Vector3, 4> m_worldCorners{};
    platform::engine::Rect m_LastRect{};

    // Nothing to set: the rect and the last clip are found and kept at run time.
    template <class D>
    static void DescribeFields(D&) {}

private:
    void WriteRect(const platform::engine::Rect& r);
};
