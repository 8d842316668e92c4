#pragma once
#include <cstdint>
#include <string_view>

#include "platform/engine/io/HexDigit.h"

// 64-bit integers written as text, as pb accepts and gives them: "#123", "-5", "#0x1F".
namespace platform::script::pbtext {

// Parses an optional '#', an optional sign and decimal or 0x-hexadecimal digits; negative
// values answer their two's complement. False on anything else or on overflow.
inline bool ParseInteger(std::string_view s, uint64_t& out) {
    size_t i = 0;
    if (i < s.size() && s[i] == '#') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    unsigned base = 10;
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size()) return false;
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        const int digit = platform::engine::HexDigitValue(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= base) return false;
        const auto d = static_cast<unsigned>(digit);
        if (v > (UINT64_MAX - d) / base) return false;
        v = v * base + d;
    }
    out = negative ? ~v + 1 : v;
    return true;
}

// Writes "#" and the digits of `v` (negative when `negative`) backwards into the end of
// buf[0..32); answers the first character.
inline char* FormatInteger(char (&buf)[32], uint64_t v, bool negative, bool hex) {
    char* p = buf + sizeof(buf);
    do {
        *--p = "0123456789ABCDEF"[hex ? v % 16 : v % 10];
        v = hex ? v / 16 : v / 10;
    } while (v);
    if (hex) {
        *--p = 'x';
        *--p = '0';
    }
    if (negative) *--p = '-';
    *--p = '#';
    return p;
}

}  // namespace platform::script::pbtext
