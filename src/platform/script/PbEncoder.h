#pragma once
#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/script/PbOptions.h"
#include "platform/script/PbSchema.h"

namespace platform::script {

// Lua table -> wire bytes, straight from the table into a reused buffer, driven by the field
// tables of the schema.
class PbEncoder {
public:
    // `names` is the stack index of the table of anchored names (by name id + 1).
    PbEncoder(lua_State* L, const PbOptions& options, int names, std::string& buffer);
    // Encodes the table at `index`; answers the length of the bytes at data().
    size_t Encode(const PbMessage& type, int index);
    const char* data() const { return buffer_.data(); }

private:
    void Message(const PbMessage& type, int index, int depth);
    void Field(const PbMessage& type, const PbField& f, int index, int depth);
    void Repeated(const PbMessage& type, const PbField& f, int index, int depth);
    void Map(const PbMessage& type, const PbField& f, int index, int depth);
    void Nested(const PbField& f, int index, int depth);
    // writes tag and value; skipZero leaves a zero value out
    void Scalar(const PbField& f, int index, bool skipZero);
    // writes the value alone (packed elements)
    void Value(const PbField& f, int index);
    int64_t Integer(const PbField& f, int index);
    double Number(const PbField& f, int index);
    int32_t EnumNumber(const PbField& f, int index);
    [[noreturn]] void Mismatch(const PbField& f, int index, const char* expected);

    void Ensure(size_t n) {
        if (len_ + n > buffer_.size()) Grow(n);
    }
    void Grow(size_t n);
    void Tag(int number, PbWire wire) { Varint((static_cast<uint64_t>(number) << 3) | static_cast<uint64_t>(wire)); }
    void Varint(uint64_t v);
    void Fixed32(uint32_t v);
    void Fixed64(uint64_t v);
    void Bytes(const char* p, size_t n);
    size_t BeginLength();
    void EndLength(size_t at);

    lua_State* L_;
    const PbOptions& options_;
    int names_;
    std::string& buffer_;
    size_t len_ = 0;
};

}  // namespace platform::script
