/*
 * Declares a one-button entry. The panel itself belongs to the scripts, so the component holds
 * nothing but the button reference, which templates set and copies carry.
 */
#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Button.h"

// Debug option: opens the scripts' language settings panel.
class Option_SetLanguage : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Button> button;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("button", &Option_SetLanguage::button, Template | Copy);
    }

    void Start() override;
    void OnClick();
};
