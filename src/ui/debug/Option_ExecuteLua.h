/*
 * Declares the entry with a text source and a trigger, both set from a template.
 */
#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/InputField.h"

// Debug option: runs the typed text as Lua.
class Option_ExecuteLua : public platform::engine::Component {
public:
    // Read at the click, not before; if unset, the chunk is an empty text.
    platform::engine::Ref<platform::uikit::InputField> inputField;
    // If unset, no click is bound and nothing can be run from the entry.
    platform::engine::Ref<platform::uikit::Button> button;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("inputField", &Option_ExecuteLua::inputField, Template | Copy);
        d.Field("button", &Option_ExecuteLua::button, Template | Copy);
    }

    void Start() override;
    void OnClick();
};
