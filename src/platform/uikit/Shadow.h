#pragma once
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Color32.h"
#include "platform/uikit/BaseMeshEffect.h"
#include "platform/uikit/UIVertex.h"

namespace platform::uikit {

// Draws a copy of the graphic's mesh, moved by effectDistance and tinted effectColor, under it.
class Shadow : public BaseMeshEffect {
public:
    engine::Color effectColor() const { return effectColor_; }
    void SetEffectColor(const engine::Color& c);
    engine::Vector2 effectDistance() const { return effectDistance_; }
    void SetEffectDistance(const engine::Vector2& d);
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool v);

    void ModifyMesh(VertexHelper& vh) override;

    // The shadow pass over verts[start, end): each vertex gets an unchanged copy appended to
    // the list and is itself moved by (x, y) and given the colour's red, green and blue; its
    // alpha is color.a x its own alpha / 255 with useGraphicAlpha, else color.a. Grows the
    // list in place by end - start.
    static void ApplyShadowPass(std::vector<UIVertex>& verts, engine::Color32 color, int start, int end, float x,
                                float y, bool useGraphicAlpha);

protected:
    void ApplyShadowZeroAlloc(std::vector<UIVertex>& verts, const engine::Color& color, int start, int end, float x,
                              float y) const;

private:
    engine::Color effectColor_{0, 0, 0, 0.5f};
    engine::Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

}  // namespace platform::uikit
