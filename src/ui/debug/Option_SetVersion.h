#pragma once
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/InputField.h"

// Debug option: the saved resource version, and the unlock code of the hidden entries.
class Option_SetVersion : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::InputField> inputField;
    platform::engine::Ref<platform::uikit::Button> button;
    platform::engine::Ref<platform::engine::SceneObject> gmOption;
    platform::engine::Ref<platform::engine::SceneObject> hierarchyOption;
    platform::engine::Ref<platform::engine::SceneObject> cleanSandboxOption;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("inputField", &Option_SetVersion::inputField, Template | Copy);
        d.Field("button", &Option_SetVersion::button, Template | Copy);
        d.Field("gmOption", &Option_SetVersion::gmOption, Template | Copy);
        d.Field("hierarchyOption", &Option_SetVersion::hierarchyOption, Template | Copy);
        d.Field("cleanSandboxOption", &Option_SetVersion::cleanSandboxOption, Template | Copy);
    }

    // The build setting holding the unlock code.
    static constexpr const char* kUnlockCodeSetting = "KDV_DEBUG_UNLOCK_CODE";

    void Start() override;
    void OnClick();
    // The code all in upper case or all in lower case; never an empty text.
    static bool IsUnlockCode(const std::string& text);
};
