#pragma once
#include "platform/engine/scene/Component.h"

namespace KDV::UI {

// Scales a background of the design size so that it covers the screen, on its first frame.
class UIScaleConstraint : public platform::engine::Component {
public:
    bool isSetPosition = true;
    void Start() override;
    void SetScaleConstraint();
    // Centred on the root canvas's rectangle with the design size.
    void SetPosition();
};

}  // namespace KDV::UI
