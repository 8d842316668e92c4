#pragma once
#include "platform/uikit/RectClip.h"

namespace platform::uikit {

// Limits what the children of its object show to the area of the object's own graphic, and
// lets only points inside that area reach them. With showMaskGraphic off the graphic only
// shapes the area and is not drawn itself.
class Mask : public RectClip {
public:
    bool showMaskGraphic = true;
};

}  // namespace platform::uikit
