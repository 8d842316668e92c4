#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::uikit {

// Sizes its rect to the preferred size of its content (graphic or layout group).
class ContentSizeFitter : public engine::Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("horizontalFit", &ContentSizeFitter::horizontalFit, Template | Copy);
        d.Field("verticalFit", &ContentSizeFitter::verticalFit, Template | Copy);
    }

    void SetLayout();
};

}  // namespace platform::uikit
