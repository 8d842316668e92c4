#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Button.h"

// Debug option: wipes the downloaded bundles and resets the saved version. Hidden until unlocked.
class Option_CleanSandbox : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Button> cleanButton;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("cleanButton", &Option_CleanSandbox::cleanButton, Template | Copy);
    }

    void Start() override;
    void OnClick();
};
