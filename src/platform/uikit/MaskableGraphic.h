#pragma once
#include "platform/uikit/Graphic.h"

namespace platform::uikit {

// A graphic that the interface's masks and clips may cut.
class MaskableGraphic : public Graphic {
public:
    bool maskable = true;
};

}  // namespace platform::uikit
