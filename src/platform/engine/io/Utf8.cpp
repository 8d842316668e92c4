/*
 * Reads UTF-8 one character at a time and writes characters back as UTF-8. Next does all the
 * validation and reports a length of at least 1, so the loops that decode, count and sanitize
 * advance on any input. Append does the reverse, and sanitizing is simply Next followed by Append.
 */
#include "platform/engine/io/Utf8.h"

namespace platform::engine {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of the sequence a lead byte announces; 0 for a byte that cannot lead one.
size_t AnnouncedLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// The table is indexed by sequence length and holds the smallest value that needs it. The bytes C0
// 80 give 0 with length 2, which is below 0x80 and so refused as overlong.
bool IsScalarValue(char32_t value, size_t length) {
    static constexpr char32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
    return value >= kShortest[length] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

}  // namespace

Utf8::CodePoint Utf8::Next(std::string_view text, size_t offset) {
    const CodePoint malformed{kReplacement, offset, 1, 1};
    const auto lead = static_cast<unsigned char>(text[offset]);
    const size_t length = AnnouncedLength(lead);
    // Checked before any continuation byte is read, so the loop below stays inside the text.
    if (length == 0 || length > text.size() - offset) return malformed;
    if (length == 1) return {lead, offset, 1, 1};
    // The shift leaves only the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // For E2 82 AC the value goes from 2 to 0x82 to 0x20AC.
    char32_t value = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[offset + k]);
        if (!IsContinuation(c)) return malformed;
        value = (value << 6) | (c & 0x3F);
    }
    if (!IsScalarValue(value, length)) return malformed;
    return {value, offset, length, value >= 0x10000 ? 2 : 1};
}

std::vector<Utf8::CodePoint> Utf8::Decode(std::string_view text) {
    std::vector<CodePoint> out;
    // An upper bound, since each character takes at least one byte.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); i += out.back().length) out.push_back(Next(text, i));
    return out;
}

size_t Utf8::Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        const CodePoint point = Next(text, i);
        units += static_cast<size_t>(point.utf16Units);
        i += point.length;
    }
    return units;
}

std::string Utf8::Sanitized(std::string_view text) {
    // A well-formed character encodes back to its own bytes; a malformed byte to the replacement.
    std::string out;
    // Only a starting size: a malformed byte grows to the three bytes of the replacement.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const CodePoint point = Next(text, i);
        Append(out, point.value);
        i += point.length;
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // The lead byte takes the top bits and each following byte six more, so 0xE9 becomes C3
        // A9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace platform::engine
