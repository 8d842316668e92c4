/*
 * Declares the entry as a component whose one button is set from a template.
 */
#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Button.h"

// Debug option: back to the login scene (refused in hidden-trigger mode).
class Option_BackToLogin : public platform::engine::Component {
public:
    // May be unset, in which case BindClick adds no listener.
    platform::engine::Ref<platform::uikit::Button> button;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        // Without this line neither a template nor a copy would set the button.
        d.Field("button", &Option_BackToLogin::button, Template | Copy);
    }

    void Start() override;
    void OnClick();
};
