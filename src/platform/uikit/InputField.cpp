/*
 * Funnels every edit through SetText, which clips, compares and then raises the event, so stored
 * text never exceeds a set limit.
 */
#include "platform/uikit/InputField.h"

#include "platform/engine/io/Utf8.h"

namespace platform::uikit {

int InputField::Utf16Length(const std::string& text) {
    return static_cast<int>(platform::engine::Utf8::Utf16Length(text));
}

std::string InputField::Clip(const std::string& text, int limit) {
    if (limit <= 0) return text;
    int units = 0;
    size_t kept = 0;
    // Stops before a character that would be split: at limit 3, two letters and a two-unit
    // character keep just the letters.
    for (const auto& c : platform::engine::Utf8::Decode(text)) {
        if (units + c.utf16Units > limit) break;
        units += c.utf16Units;
        kept = c.offset + c.length;
    }
    return text.substr(0, kept);
}

void InputField::SetText(const std::string& value) {
    std::string clipped = Clip(value, characterLimit_);
    if (clipped == text_) return;
    text_ = std::move(clipped);
    onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Sets the text again to apply the new limit; listeners hear of it only if something was cut.
    SetText(text_);
}

void InputField::Type(const std::string& typed) {
    for (const auto& c : platform::engine::Utf8::Decode(typed)) {
        // Skips rather than stops, so a later, shorter character may still fit.
        if (characterLimit_ > 0 && Utf16Length(text_) + c.utf16Units > characterLimit_) continue;
        SetText(text_ + typed.substr(c.offset, c.length));
    }
}

}  // namespace platform::uikit
