#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace KDV::UI {

// Scales a background of the design size so that it covers the screen, on its first frame.
class UIScaleConstraint : public platform::engine::Component {
public:
    bool isSetPosition = true;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("isSetPosition", &UIScaleConstraint::isSetPosition, Template);
    }

    void Start() override;
    void SetScaleConstraint();
    // Centred on the root canvas's rectangle with the design size.
    void SetPosition();
};

}  // namespace KDV::UI
