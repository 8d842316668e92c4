#pragma once
#include <vector>

#include "platform/uikit/UIVertex.h"

namespace platform::uikit {
class Graphic;
}

namespace TextPro {

// The label shader that reads uv1 as its own effect channel: the copies an edge effect adds
// must carry (0, 0) there.
struct FancyText {
    static constexpr const char* kShaderName = "Text Effects/Fancy Text";
    // Clears uv1 of the first `added` vertices when the graphic draws with that shader.
    static void ClearAddedUv1(const platform::uikit::Graphic* graphic, std::vector<platform::uikit::UIVertex>& verts,
                              size_t added);
};

}  // namespace TextPro
