#pragma once
#include "platform/engine/scene/Component.h"

namespace platform::uikit {

// Sizes its rect to the preferred size of its content (graphic or layout group).
class ContentSizeFitter : public engine::Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayout();
};

}  // namespace platform::uikit
