/*
 * Turns a list of corner distances into a fan of quads around the pivot. The DrawPolygon calls
 * only store the side count and the distances; the vertices are made in OnPopulateMesh at the next
 * rebuild, from those fields and from the size that Update takes from the rect. Scripts and
 * templates can set the same fields one by one, so the mesh step first makes the list fit the side
 * count.
 */
#include "ui/effects/UIPolygonDraw.h"

#include <cmath>

#include "platform/engine/render/DefaultTextures.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/VertexHelper.h"

using platform::engine::Vector2;
using platform::uikit::UIVertex;

namespace {
constexpr float kDegToRad = 0.017453292f;
}  // namespace

void UIPolygonDraw::Settexture(platform::engine::TexturePtr t) {
    if (t == m_Texture) return;
    m_Texture = std::move(t);
    SetVerticesDirty();
    SetMaterialDirty();
}

platform::engine::TexturePtr UIPolygonDraw::mainTexture() const {
    return m_Texture ? m_Texture : platform::engine::DefaultTextures::White();
}

// Zero sides is accepted and leaves an empty mesh.
void UIPolygonDraw::DrawPolygon(int newSides) {
    if (newSides < 0) throw UIPolygonDrawError("DrawPolygon: the number of sides cannot be negative");
    sides = newSides;
    VerticesDistances.assign(static_cast<size_t>(newSides) + 1, 1.0f);
}

void UIPolygonDraw::DrawPolygon(const std::vector<float>& datas) {
    if (datas.empty()) throw UIPolygonDrawError("DrawPolygon: the list of distances is empty");
    sides = static_cast<int>(datas.size());
    VerticesDistances = datas;
    // The repeated first distance closes the outline: three distances make four entries, and the
    // last edge runs back to the first corner.
    VerticesDistances.push_back(datas.front());
    SetVerticesDirty();
}

void UIPolygonDraw::Update() {
    if (const auto* rt = rectTransform()) {
        const auto r = rt->rect();
        size = r.width > r.height ? r.height : r.width;
    }
}

void UIPolygonDraw::OnPopulateMesh(platform::uikit::VertexHelper& vh) {
    vh.Clear();
    // Fewer than one side has no angle step (360 / 0) and nothing to draw.
    if (sides < 1) return;
    // A list that does not fit `sides` is replaced, not stretched: its distances are lost and all
    // corners go to full radius.
    if (VerticesDistances.size() != static_cast<size_t>(sides) + 1)
        VerticesDistances.assign(static_cast<size_t>(sides) + 1, 1.0f);
    VerticesDistances.back() = VerticesDistances.front();
    const float step = 360.0f / static_cast<float>(sides);
    const auto* rt = rectTransform();
    const float pivotX = rt ? rt->pivot().x : 0.5f;
    const auto c = platform::engine::Color32::From(color());
    auto corner = [&c](Vector2 p, Vector2 uv) { return UIVertex{.position = {p.x, p.y, 0}, .color = c, .uv0 = uv}; };
    Vector2 prevOuter{0, 0}, prevInner{0, 0};
    for (int i = 0; i <= sides; ++i) {
        const float angle = (static_cast<float>(i) * step + rotation) * kDegToRad;
        // The minus puts the first corner on the left: pivot 0.5, size 100 and distance 1 give r =
        // -50, so angle 0 lands at (-50, 0).
        const float r = -pivotX * size * VerticesDistances[static_cast<size_t>(i)];
        const Vector2 outer{std::cos(angle) * r, std::sin(angle) * r};
        // Without fill the ring has no width: the inner edge is the outer one.
        const Vector2 inner = fill ? Vector2{0, 0} : outer;
        const Vector2 third = fill ? Vector2{0, 0} : inner;
        const Vector2 fourth = fill ? Vector2{0, 0} : prevInner;
        // The quad for i = 0 starts from the zero points and has no area; each later one joins
        // corner i - 1 to corner i.
        vh.AddUIVertexQuad(
            {corner(prevOuter, {0, 1}), corner(outer, {1, 1}), corner(third, {1, 0}), corner(fourth, {0, 0})});
        prevOuter = outer;
        prevInner = inner;
    }
}
