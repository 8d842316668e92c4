/*
 * Declares an entry with a label, two buttons and the step by which they change the two sides.
 * OnEnable and both click handlers send their size to Show, so the label has one format.
 */
#pragma once
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Text.h"

// Debug option: the screen resolution, a tenth of the display size per step.
class Option_Resolution : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Text> currentResolution;
    platform::engine::Ref<platform::uikit::Button> decreaseButton;
    platform::engine::Ref<platform::uikit::Button> increaseButton;
    // Both steps are zero until Start measures the screen, so a click handler run earlier would
    // leave the size as it is. Start also overwrites a value that a template or a copy brought in.
    int widthDelta = 0;
    int heightDelta = 0;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("currentResolution", &Option_Resolution::currentResolution, Template | Copy);
        d.Field("decreaseButton", &Option_Resolution::decreaseButton, Template | Copy);
        d.Field("increaseButton", &Option_Resolution::increaseButton, Template | Copy);
        d.Field("widthDelta", &Option_Resolution::widthDelta, Template | Copy);
        d.Field("heightDelta", &Option_Resolution::heightDelta, Template | Copy);
    }

    void Start() override;
    void OnEnable() override;
    void OnDecrease();
    void OnIncrease();
    void Show(int width, int height);
};
