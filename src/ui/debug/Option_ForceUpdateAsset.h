/*
 * Declares the entry with its state label, button and version field, which work independently, so
 * that an unset one does not stop the others.
 */
#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/Text.h"

// Debug option: forces a resource update at the next start, to the typed version or the latest.
class Option_ForceUpdateAsset : public platform::engine::Component {
public:
    // Shows "Opened" or "Closed" after Start, and after a click the version or "最新".
    platform::engine::Ref<platform::uikit::Text> currentValue;
    platform::engine::Ref<platform::uikit::Button> openButton;
    // Filled in Start only from a stored version tag; if unset, a click stores an empty version.
    platform::engine::Ref<platform::uikit::InputField> inputField;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("currentValue", &Option_ForceUpdateAsset::currentValue, Template | Copy);
        d.Field("openButton", &Option_ForceUpdateAsset::openButton, Template | Copy);
        d.Field("inputField", &Option_ForceUpdateAsset::inputField, Template | Copy);
    }

    void Start() override;
    void OnClick();
};
