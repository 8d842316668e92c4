#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

// Stretches an object over the whole canvas from inside the safe area, on its first frame.
class UIFullScreen : public platform::engine::Component {
public:
    bool allowSetSizeDelta = false;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("allowSetSizeDelta", &UIFullScreen::allowSetSizeDelta, Template);
    }

    void Start() override;
};
