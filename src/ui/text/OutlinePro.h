#pragma once
#include "platform/uikit/Shadow.h"

namespace TextPro {

// An eight-way outline for a text label: eight copies in the outline colour around the glyphs.
// Colour, distance and alpha switch are the shadow effect's.
class OutlinePro : public platform::uikit::Shadow {
public:
    void ModifyMesh(platform::uikit::VertexHelper& vh) override;
};

}  // namespace TextPro
