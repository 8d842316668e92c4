#pragma once
#include <optional>
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/InputField.h"

// Debug option: starts the tutorial guide of the typed number.
class Option_GuideTest : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::InputField> inputField;
    platform::engine::Ref<platform::uikit::Button> button;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("inputField", &Option_GuideTest::inputField, Template | Copy);
        d.Field("button", &Option_GuideTest::button, Template | Copy);
    }

    void Start() override;
    void OnClick();
    // A whole number as the platform reads one (white space around, a sign, 32 bits), or none.
    static std::optional<int> ParseWholeNumber(const std::string& text);
};
