/*
 * Walks the bytes once, building a code point from each well-formed sequence and a one-byte
 * replacement from anything else.
 */
#include "core/Utf8.h"

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}

std::vector<Utf8::CodePoint> Utf8::Decode(std::string_view text) {
    std::vector<CodePoint> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, 0 meaning it cannot start a sequence. For E4 B8 AD the
        // length is 3 and value goes 0x4, 0x138, 0x4E2D.
        size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t value = len == 1 ? lead : len == 2 ? (lead & 0x1F) : len == 3 ? (lead & 0x0F) : (lead & 0x07);
        bool ok = len != 0 && i + len <= text.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(c)) ok = false;
            else value = (value << 6) | (c & 0x3F);
        }
        // Smallest value allowed for each length, which refuses overlong forms: C0 80 decodes to
        // 0, below 0x80, and ends as two replacements.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (value < kMin[len] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back({0xFFFD, i, 1, 1});
            ++i;
            continue;
        }
        out.push_back({value, i, len, value >= 0x10000 ? 2 : 1});
        i += len;
    }
    return out;
}
