#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::script {
enum class PbWire : uint8_t { Varint = 0, Fixed64 = 1, Len = 2, StartGroup = 3, EndGroup = 4, Fixed32 = 5 };
}  // namespace platform::script

// The protobuf wire format's small pieces: varints, zigzag, little-endian fixed values.
namespace platform::script::pbwire {

// Reads a varint of at most 10 bytes; false when the input ends first or the varint is too long.
inline bool ReadVarint(const uint8_t*& p, const uint8_t* end, uint64_t& out) {
    if (p < end && *p < 0x80) {
        out = *p++;
        return true;
    }
    uint64_t v = 0;
    for (int shift = 0; shift < 70 && p < end; shift += 7) {
        uint8_t b = *p++;
        v |= static_cast<uint64_t>(b & 0x7F) << shift;
        if (b < 0x80) {
            out = v;
            return true;
        }
    }
    return false;
}

// Moves `p` past one value of a record of type `wire` (groups excepted); false when the input
// ends first or the wire type carries no value of its own.
inline bool SkipValue(const uint8_t*& p, const uint8_t* end, PbWire wire) {
    uint64_t len = 0;
    switch (wire) {
        case PbWire::Varint: return ReadVarint(p, end, len);
        case PbWire::Fixed64:
            if (end - p < 8) return false;
            p += 8;
            return true;
        case PbWire::Fixed32:
            if (end - p < 4) return false;
            p += 4;
            return true;
        case PbWire::Len:
            if (!ReadVarint(p, end, len) || len > static_cast<uint64_t>(end - p)) return false;
            p += len;
            return true;
        default: return false;
    }
}

inline size_t VarintSize(uint64_t v) {
    size_t n = 1;
    while (v >= 0x80) {
        v >>= 7;
        ++n;
    }
    return n;
}

inline uint8_t* WriteVarint(uint8_t* p, uint64_t v) {
    while (v >= 0x80) {
        *p++ = static_cast<uint8_t>(v | 0x80);
        v >>= 7;
    }
    *p++ = static_cast<uint8_t>(v);
    return p;
}

inline uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
inline int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

inline uint32_t LoadFixed32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
inline uint64_t LoadFixed64(const uint8_t* p) {
    return static_cast<uint64_t>(LoadFixed32(p)) | static_cast<uint64_t>(LoadFixed32(p + 4)) << 32;
}
inline uint8_t* StoreFixed32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
    return p;
}
inline uint8_t* StoreFixed64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
    return p;
}

}  // namespace platform::script::pbwire
