#include "platform/uikit/InputField.h"

#include <vector>

namespace platform::uikit {
namespace {
struct Character {
    size_t offset;
    size_t bytes;
    int units;
};

// Whole characters of a UTF-8 text; a malformed byte is one character of one unit.
std::vector<Character> Characters(const std::string& text) {
    std::vector<Character> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t bytes = 1;
        if (lead >= 0xF0 && lead < 0xF8) bytes = 4;
        else if (lead >= 0xE0) bytes = 3;
        else if (lead >= 0xC0) bytes = 2;
        if (bytes > 1) {
            bool wellFormed = i + bytes <= text.size();
            for (size_t k = 1; wellFormed && k < bytes; ++k)
                wellFormed = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            if (!wellFormed) bytes = 1;
        }
        out.push_back({i, bytes, bytes == 4 ? 2 : 1});
        i += bytes;
    }
    return out;
}
}  // namespace

int InputField::Utf16Length(const std::string& text) {
    int units = 0;
    for (const auto& c : Characters(text)) units += c.units;
    return units;
}

std::string InputField::Clip(const std::string& text, int limit) {
    if (limit <= 0) return text;
    int units = 0;
    size_t kept = 0;
    for (const auto& c : Characters(text)) {
        if (units + c.units > limit) break;
        units += c.units;
        kept = c.offset + c.bytes;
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
    SetText(text_);
}

void InputField::Type(const std::string& typed) {
    for (const auto& c : Characters(typed)) {
        if (characterLimit_ > 0 && Utf16Length(text_) + c.units > characterLimit_) continue;
        SetText(text_ + typed.substr(c.offset, c.bytes));
    }
}

}  // namespace platform::uikit
