#pragma once
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/RectClip.h"

namespace platform::uikit {

// A rectangular clip: what lies below it shows, and takes hits, only inside its rectangle
// shrunk by `padding` (left, bottom, right, top). Scroll views clip their viewports with it.
class RectMask2D : public RectClip {
public:
    engine::Vector4 padding{0, 0, 0, 0};

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("padding", &RectMask2D::padding, Template | Copy);
    }

protected:
    engine::Vector4 areaPadding() const override { return padding; }
};

}  // namespace platform::uikit
