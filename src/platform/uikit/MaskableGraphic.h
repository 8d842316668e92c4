#pragma once
#include <optional>

#include "platform/uikit/Graphic.h"

namespace platform::uikit {

// A graphic that the interface's masks and clips may cut.
class MaskableGraphic : public Graphic {
public:
    bool maskable = true;
    // The world rectangle the masks and clips above cut it to; none when nothing above clips
    // or it is not maskable.
    std::optional<engine::Rect> clipRect() const;
    // Wholly outside its clip rectangle: it shows nothing.
    bool culled() const;
};

}  // namespace platform::uikit
