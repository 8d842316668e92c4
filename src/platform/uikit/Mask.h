#pragma once
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/RectClip.h"

namespace platform::uikit {

// Limits what the children of its object show to the area of the object's own graphic, and
// lets only points inside that area reach them. With showMaskGraphic off the graphic only
// shapes the area and is not drawn itself.
class Mask : public RectClip {
public:
    bool showMaskGraphic = true;

    // Copied by the toolkit's own copier.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("showMaskGraphic", &Mask::showMaskGraphic, Template | Copy);
    }
};

}  // namespace platform::uikit
