#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {

// The one reader of UTF-8 texts. A byte that does not start a well-formed sequence (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate, a value past
// U+10FFFF) reads as one replacement character, and reading goes on at the next byte: a
// broken sequence never swallows the characters after it.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    struct CodePoint {
        char32_t value;
        size_t offset;   // first byte in the text
        size_t length;   // bytes; 1 for a malformed byte
        int utf16Units;  // 1, or 2 outside the basic plane
    };

    // The character starting at `offset` (which must lie inside the text).
    static CodePoint Next(std::string_view text, size_t offset);
    static std::vector<CodePoint> Decode(std::string_view text);
    // Length in UTF-16 units, as the texts' limits count it.
    static size_t Utf16Length(std::string_view text);
    // The text with each malformed byte replaced by the encoded replacement character.
    static std::string Sanitized(std::string_view text);
    // Appends the encoding of `c`; a surrogate or a value past U+10FFFF appends the replacement.
    static void Append(std::string& out, char32_t c);
};

}  // namespace platform::engine
