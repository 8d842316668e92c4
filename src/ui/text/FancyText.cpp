/*
 * Zeroes uv1 on the leading vertices when the graphic uses the fancy shader, so callers must place
 * added copies first.
 */
#include "ui/text/FancyText.h"

#include "platform/uikit/Graphic.h"

namespace TextPro {

void FancyText::ClearAddedUv1(const platform::uikit::Graphic* graphic, std::vector<platform::uikit::UIVertex>& verts,
                              size_t added) {
    if (!graphic || graphic->material()->shaderName() != kShaderName) return;
    for (size_t i = 0; i < added && i < verts.size(); ++i) verts[i].uv1 = {0, 0};
}

}  // namespace TextPro
