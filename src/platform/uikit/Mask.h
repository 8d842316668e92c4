#pragma once
#include "platform/engine/Component.h"

namespace platform::uikit {

// Limits what the children of its object show to the area of the object's own graphic.
// With showMaskGraphic off the graphic only shapes the area and is not drawn itself.
class Mask : public engine::Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace platform::uikit
