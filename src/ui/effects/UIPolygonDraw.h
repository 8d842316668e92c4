#pragma once
#include <stdexcept>
#include <vector>

#include "platform/engine/render/Texture.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/MaskableGraphic.h"

// A bad call of the polygon graphic, raised to the caller (a script sees a Lua error).
class UIPolygonDrawError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A regular polygon or a radar chart: `sides` vertices around the centre at angles
// rotation + i x 360 / sides, each at VerticesDistances[i] of the radius (half of `size`).
class UIPolygonDraw : public platform::uikit::MaskableGraphic {
public:
    bool fill = true;
    int sides = 3;
    float rotation = 0;
    // One more element than `sides`: the last repeats the first.
    std::vector<float> VerticesDistances = std::vector<float>(3, 0.0f);
    // Side of the square the polygon fits in: the smaller of the rect's sides, taken each frame.
    float size = 0;

    platform::engine::TexturePtr texture() const { return m_Texture; }
    void Settexture(platform::engine::TexturePtr t);

    // Copies leave the graphic out, as they would carry it only in part; `size` follows the
    // rect each frame.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Custom("color", Template);  // the graphic's colour, through a hook: scripts have no colour type
        d.Field("fill", &UIPolygonDraw::fill, Template | Script);
        d.Field("sides", &UIPolygonDraw::sides, Template | Script);
        d.Field("rotation", &UIPolygonDraw::rotation, Template | Script);
        d.Field("VerticesDistances", &UIPolygonDraw::VerticesDistances, Template | Script);
        d.Field("size", &UIPolygonDraw::size, Script);
        d.Property("texture", &UIPolygonDraw::texture, &UIPolygonDraw::Settexture, Script);
    }
    platform::engine::TexturePtr mainTexture() const override;

    // A regular polygon; shows at the next rebuild (no redraw is asked for).
    void DrawPolygon(int newSides);
    // A radar chart over the given distances; redraws. An empty list is an error.
    void DrawPolygon(const std::vector<float>& datas);

    void Update() override;

protected:
    void OnPopulateMesh(platform::uikit::VertexHelper& vh) override;

private:
    platform::engine::TexturePtr m_Texture;
};
