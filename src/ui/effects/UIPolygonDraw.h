#pragma once
#include <stdexcept>
#include <vector>

#include "platform/engine/render/Texture.h"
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
