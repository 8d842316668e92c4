/*
 * Declares stateless conversions in pairs: GetBytes() encodes a value and the matching To function
 * decodes it from a given index.
 */
#pragma once
#include <cstdint>
#include <span>
#include <vector>

// Numbers to and from big-endian (network order) bytes on any host. Reads past the end of
// the bytes throw std::out_of_range.
class BitConverterExtend {
public:
    using Bytes = std::vector<uint8_t>;
    using View = std::span<const uint8_t>;

    // The argument's type selects the width, so 2, 4 or 8 bytes come out. Arithmetic on int16_t
    // promotes to int and would yield 4 bytes; cast back when the format expects 2.
    static Bytes GetBytes(int16_t num);
    static Bytes GetBytes(uint16_t num);
    static Bytes GetBytes(int32_t num);
    static Bytes GetBytes(uint32_t num);
    static Bytes GetBytes(int64_t num);
    static Bytes GetBytes(uint64_t num);
    static Bytes GetBytes(float num);
    static Bytes GetBytes(double num);

    static int16_t ToInt16(View networkBytes, int startIndex);
    static uint16_t ToUInt16(View networkBytes, int startIndex);
    static int32_t ToInt32(View networkBytes, int startIndex);
    static uint32_t ToUInt32(View networkBytes, int startIndex);
    static int64_t ToInt64(View networkBytes, int startIndex);
    static uint64_t ToUInt64(View networkBytes, int startIndex);
    static float ToSingle(View networkBytes, int startIndex);
    static double ToDouble(View networkBytes, int startIndex);
    // Reversing a big-endian number's bytes gives its little-endian form.
    static Bytes CopyAndReverse(View networkBytes, int startIndex, int len);
};
