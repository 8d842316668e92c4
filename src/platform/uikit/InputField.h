#pragma once
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/UIEvent.h"

namespace platform::uikit {

// A text entry field: its text, a character limit (0 = none) counted in UTF-16 units as the
// phone's keyboard counts them, and a value-changed event raised on every change of the text.
// The keyboard is Type(): characters arrive one at a time and stop at the limit.
class InputField : public engine::Component {
public:
    using OnChangeEvent = UIEvent<std::string>;
    OnChangeEvent onValueChanged;

    const std::string& text() const { return text_; }
    // Clipped to the limit; raises onValueChanged when the text differs.
    void SetText(const std::string& value);
    int characterLimit() const { return characterLimit_; }
    // A lower limit clips the current text.
    void SetCharacterLimit(int limit);
    // Typed characters, appended one by one; one that does not fit the limit is dropped.
    void Type(const std::string& typed);

    // The limit comes first: a text is clipped to it. Copied by the toolkit's own copier.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit, Template | Copy);
        d.Property("text", &InputField::text, &InputField::SetText, Template | Copy);
    }

    // Length of a UTF-8 text in UTF-16 units.
    static int Utf16Length(const std::string& text);

private:
    // The longest prefix of whole characters within `limit` units (no limit when <= 0).
    static std::string Clip(const std::string& text, int limit);
    std::string text_;
    int characterLimit_ = 0;
};

}  // namespace platform::uikit
