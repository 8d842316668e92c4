/*
 * Converts numbers to big-endian bytes and back with shifts, so the host's own byte order never
 * matters. All public functions funnel into two templates that work on unsigned types; signed
 * values are cast and floating-point values are carried over bit by bit. Every read, and
 * CopyAndReverse(), passes through Check() first.
 */
#include "core/BitConverterExtend.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace {
template <class U>
BitConverterExtend::Bytes Write(U value) {
    BitConverterExtend::Bytes out(sizeof(U));
    // Fills from the back, lowest byte first: for the 16-bit value 0x0102, i = 0 puts 0x02 at
    // index 1 and i = 1 puts 0x01 at index 0.
    for (size_t i = 0; i < sizeof(U); ++i) out[sizeof(U) - 1 - i] = static_cast<uint8_t>(value >> (8 * i));
    return out;
}

void Check(BitConverterExtend::View bytes, int startIndex, int width) {
    // Negative values are ruled out before the casts, which would turn them into huge sizes. The
    // sum is formed in size_t so that it cannot overflow int. A range ending exactly at the last
    // byte passes.
    if (startIndex < 0 || width < 0 || static_cast<size_t>(startIndex) + static_cast<size_t>(width) > bytes.size())
        throw std::out_of_range("BitConverterExtend: " + std::to_string(width) + " bytes from index " +
                                std::to_string(startIndex) + " exceed the " + std::to_string(bytes.size()) +
                                " bytes given");
}

template <class U>
U Read(BitConverterExtend::View bytes, int startIndex) {
    Check(bytes, startIndex, sizeof(U));
    U value = 0;
    // Each step moves the earlier bytes up and appends the next one: 0x01 then 0x02 gives 0x0102.
    // The cast brings narrow types back from the int they are promoted to.
    for (size_t i = 0; i < sizeof(U); ++i) value = static_cast<U>((value << 8) | bytes[startIndex + i]);
    return value;
}
}  // namespace

using Bytes = BitConverterExtend::Bytes;
using View = BitConverterExtend::View;

Bytes BitConverterExtend::GetBytes(int16_t num) { return Write(static_cast<uint16_t>(num)); }
Bytes BitConverterExtend::GetBytes(uint16_t num) { return Write(num); }
Bytes BitConverterExtend::GetBytes(int32_t num) { return Write(static_cast<uint32_t>(num)); }
Bytes BitConverterExtend::GetBytes(uint32_t num) { return Write(num); }
Bytes BitConverterExtend::GetBytes(int64_t num) { return Write(static_cast<uint64_t>(num)); }
Bytes BitConverterExtend::GetBytes(uint64_t num) { return Write(num); }
// The bit pattern is kept exactly, so NaN payloads and negative zero are written as they are.
Bytes BitConverterExtend::GetBytes(float num) { return Write(std::bit_cast<uint32_t>(num)); }
Bytes BitConverterExtend::GetBytes(double num) { return Write(std::bit_cast<uint64_t>(num)); }

int16_t BitConverterExtend::ToInt16(View b, int i) { return static_cast<int16_t>(Read<uint16_t>(b, i)); }
uint16_t BitConverterExtend::ToUInt16(View b, int i) { return Read<uint16_t>(b, i); }
int32_t BitConverterExtend::ToInt32(View b, int i) { return static_cast<int32_t>(Read<uint32_t>(b, i)); }
uint32_t BitConverterExtend::ToUInt32(View b, int i) { return Read<uint32_t>(b, i); }
int64_t BitConverterExtend::ToInt64(View b, int i) { return static_cast<int64_t>(Read<uint64_t>(b, i)); }
uint64_t BitConverterExtend::ToUInt64(View b, int i) { return Read<uint64_t>(b, i); }
float BitConverterExtend::ToSingle(View b, int i) { return std::bit_cast<float>(Read<uint32_t>(b, i)); }
double BitConverterExtend::ToDouble(View b, int i) { return std::bit_cast<double>(Read<uint64_t>(b, i)); }

Bytes BitConverterExtend::CopyAndReverse(View b, int startIndex, int len) {
    // Guards the iterator arithmetic below. From {1, 2, 3, 4}, start 1 and length 2 give {3, 2};
    // length 0 gives an empty result.
    Check(b, startIndex, len);
    Bytes out(b.begin() + startIndex, b.begin() + startIndex + len);
    return Bytes(out.rbegin(), out.rend());
}
