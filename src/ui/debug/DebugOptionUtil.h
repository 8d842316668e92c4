#pragma once
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/Text.h"

// What the debug console's option entries share: the console's mode and close operation,
// running a Lua text, hiding an entry, labels and input texts.
class DebugOptionUtil {
public:
    // Calls option.*handler on each click, as long as the option lives.
    template <class Option>
    static void BindClick(const platform::engine::Ref<platform::uikit::Button>& button, Option& option,
                          void (Option::*handler)()) {
        if (!button) return;
        platform::engine::Ref<Option> self(&option);
        button->onClick.AddListener([self, handler] {
            if (self) (self.Get()->*handler)();
        });
    }

    static bool IsHiddenTriggerMode();
    static void CloseConsole();
    // Runs the text as a Lua chunk named "chunk"; a Lua error is written to the engine log as an
    // exception entry and goes no further.
    static void RunChunk(const std::string& text);
    static void HideEntry(platform::engine::Component& option);
    static void SetLabel(const platform::engine::Ref<platform::uikit::Text>& label, const std::string& text);
    static std::string InputText(const platform::engine::Ref<platform::uikit::InputField>& field);
    static void SetInputText(const platform::engine::Ref<platform::uikit::InputField>& field, const std::string& text);
    // Without leading and trailing white space.
    static std::string Trim(const std::string& text);
    // Not empty and starting with "V".
    static bool IsVersionTag(const std::string& text);
};
