#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Decoding UTF-8 into code points with their UTF-16 length, for the text helpers that count
// in UTF-16 units. A malformed byte counts as one replacement character (one unit).
class Utf8 {
public:
    struct CodePoint {
        char32_t value;
        size_t offset;      // first byte in the text
        size_t length;      // bytes
        int utf16Units;     // 1, or 2 outside the basic plane
    };
    static std::vector<CodePoint> Decode(std::string_view text);
};
