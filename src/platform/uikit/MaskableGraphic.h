#pragma once
#include <optional>

#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Graphic.h"

namespace platform::uikit {

// A graphic that the interface's masks and clips may cut.
class MaskableGraphic : public Graphic {
public:
    bool maskable = true;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        Graphic::DescribeFields(d);
        d.Field("maskable", &MaskableGraphic::maskable, Copy);
    }

    // The world rectangle the masks and clips above cut it to; none when nothing above clips
    // or it is not maskable.
    std::optional<engine::Rect> clipRect() const;
    // Wholly outside its clip rectangle: it shows nothing.
    bool culled() const;
};

}  // namespace platform::uikit
