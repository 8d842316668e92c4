/*
 * Outlines a label by running the shadow step eight times over one growing vertex list, each pass
 * starting one glyph block further on.
 */
#include "ui/text/OutlinePro.h"

#include <array>
#include <vector>

#include "platform/uikit/Graphic.h"
#include "platform/uikit/VertexHelper.h"
#include "ui/text/FancyText.h"

namespace TextPro {

void OutlinePro::ModifyMesh(platform::uikit::VertexHelper& vh) {
    if (!IsActive()) return;
    auto& verts = TakeStream(vh);
    const int n = static_cast<int>(verts.size());
    // Eight added blocks and the first one fit without growing the list: 6 vertices reserve 54.
    verts.reserve(static_cast<size_t>(n) * 9);
    const auto s = effectDistance();
    const float dx = 0.707f * s.x, dy = 0.707f * s.y;
    const std::array<platform::engine::Vector2, 8> offsets{
        {{-dx, -dy}, {-dx, dy}, {dx, -dy}, {dx, dy}, {-s.x, 0}, {s.x, 0}, {0, -s.y}, {0, s.y}}};
    int start = 0;
    for (const auto& o : offsets) {
        ApplyShadowZeroAlloc(verts, effectColor(), start, start + n, o.x, o.y);
        start += n;
    }
    // The count stops n short of the end, so the last block keeps its UV1.
    FancyText::ClearAddedUv1(graphic(), verts, verts.size() - static_cast<size_t>(n));
    GiveBack(vh);
}

}  // namespace TextPro
