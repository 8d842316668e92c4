#pragma once
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Shadow.h"

namespace TextPro {

// An eight-way outline for a text label: eight copies in the outline colour around the glyphs.
// Colour, distance and alpha switch are the shadow effect's.
class OutlinePro : public platform::uikit::Shadow {
public:
    // The shadow's own settings, under the names templates use.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        using S = platform::uikit::Shadow;
        d.Property("effectColor", &S::effectColor, &S::SetEffectColor, Template | Copy);
        d.Property("effectDistance", &S::effectDistance, &S::SetEffectDistance, Template | Copy);
        d.Property("useGraphicAlpha", &S::useGraphicAlpha, &S::SetUseGraphicAlpha, Template | Copy);
    }

    void ModifyMesh(platform::uikit::VertexHelper& vh) override;
};

}  // namespace TextPro
