#pragma once
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/UIVertex.h"
#include "platform/uikit/VertexHelper.h"

namespace platform::engine {
class Camera;
}

namespace platform::uikit {

class Canvas;
class RectTransform;

// Something drawn on a canvas: a colour, a raycast switch and a vertex list built from the
// rect (OnPopulateMesh) and then changed by the mesh modifiers on the same object.
class Graphic : public engine::Component {
public:
    engine::Color color() const { return color_; }
    void SetColor(const engine::Color& c);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    // Insets of the hit area (left, bottom, right, top); negative values enlarge it.
    engine::Vector4 raycastPadding{0, 0, 0, 0};

    // Templates do not name a material; copies share the original's.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Property("color", &Graphic::color, &Graphic::SetColor, Template | Copy);
        d.Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget, Template | Copy);
        d.Field("raycastPadding", &Graphic::raycastPadding, Template | Copy);
        d.Property("material", &Graphic::material, &Graphic::SetMaterial, Copy);
    }

    Canvas* canvas() const;
    RectTransform* rectTransform() const;
    // Draw order under its canvas (depth-first index), filled in by the raycaster.
    int depth() const { return depth_; }

    void SetVerticesDirty() { verticesDirty_ = true; }
    void SetMaterialDirty() { materialDirty_ = true; }
    void SetAllDirty() { verticesDirty_ = materialDirty_ = true; }
    bool verticesDirty() const { return verticesDirty_; }
    // Set when the material or texture changed; the drawing side clears it once it has
    // taken the new ones.
    bool materialDirty() const { return materialDirty_; }
    void ClearMaterialDirty() { materialDirty_ = false; }

    // The material set on the graphic, or the shared default interface material.
    engine::MaterialPtr material() const;
    void SetMaterial(engine::MaterialPtr m);
    // The texture drawn; the engine's plain white one unless a graphic has its own.
    virtual engine::TexturePtr mainTexture() const;
    // The vertex stream (six vertices per quad), rebuilt when dirty.
    const std::vector<UIVertex>& vertices();
    void Rebuild();

    // Whether a screen point hits this graphic: inside the padded rect (through the
    // canvas's camera) and accepted by every raycast filter on its object and above.
    bool Raycast(engine::Vector2 screenPoint, engine::Camera* eventCamera) const;
    // The same test once the point is known in this graphic's local space (the raycaster
    // computes it along its walk). Override to shape the hit area.
    virtual bool RaycastAt(engine::Vector2 localPoint, engine::Vector2 screenPoint, engine::Camera* eventCamera) const;

    // The size the graphic would like (its natural content size).
    virtual float preferredWidth() const { return 0; }
    virtual float preferredHeight() const { return 0; }

    void Awake() override;
    void OnEnable() override { SetAllDirty(); }

protected:
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Lower-left and upper-right of the rect in local units.
    void AddQuad(VertexHelper& vh, engine::Vector2 min, engine::Vector2 max, engine::Vector2 uvMin = {0, 0},
                 engine::Vector2 uvMax = {1, 1}) const;

private:
    friend class GraphicRaycaster;
    engine::Color color_{1, 1, 1, 1};
    bool raycastTarget_ = true;
    bool verticesDirty_ = true;
    bool materialDirty_ = true;
    int depth_ = 0;
    engine::MaterialPtr material_;
    std::vector<UIVertex> vertices_;
    VertexHelper vertexHelper_;  // kept between rebuilds so its lists keep their room
};

}  // namespace platform::uikit
