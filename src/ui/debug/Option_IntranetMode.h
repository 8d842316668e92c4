/*
 * Declares an entry of two buttons and a label whose flag lives outside the component, so there is
 * no second copy to keep in step. Both handlers end in the same Refresh.
 */
#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Text.h"

// Debug option: switches the intranet mode of the update road.
class Option_IntranetMode : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Text> currentValue;
    platform::engine::Ref<platform::uikit::Button> openButton;
    platform::engine::Ref<platform::uikit::Button> closeButton;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("currentValue", &Option_IntranetMode::currentValue, Template | Copy);
        d.Field("openButton", &Option_IntranetMode::openButton, Template | Copy);
        d.Field("closeButton", &Option_IntranetMode::closeButton, Template | Copy);
    }

    // Binds both buttons and fills the label, so the text is right before the first click.
    void Start() override;
    void OnOpen();
    void OnClose();
    void Refresh();
};
