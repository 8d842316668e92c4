/*
 * Declares the entry as a component with one button, which is bound before the entry hides itself.
 */
#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Button.h"

// Debug option: opens the scripts' game-master panel. Hidden until unlocked.
class Option_GM : public platform::engine::Component {
public:
    // If unset, showing the entry later gives no working click, since binding happens only in
    // Start.
    platform::engine::Ref<platform::uikit::Button> gmButton;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("gmButton", &Option_GM::gmButton, Template | Copy);
    }

    void Start() override;
    void OnClick();
};
