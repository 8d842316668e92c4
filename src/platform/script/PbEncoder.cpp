/*
 * Turns a Lua table into protobuf wire bytes by walking the table and the schema's fields
 * together. Encode hands the root table to Message, which finds the fields that are present and
 * passes each to Field; that picks the map, array, nested or single-value form, and nested tables
 * come back to Message one level deeper. The writers append at len_ in the shared buffer_, which
 * may be larger than the message, so len_ alone tells where the message ends. Failures are thrown
 * as PbError from whatever depth, with the values pushed so far still on the Lua stack.
 */
#include "platform/script/PbEncoder.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "platform/script/PbError.h"
#include "platform/script/PbText.h"
#include "platform/script/PbWire.h"

namespace platform::script {

namespace gp = google::protobuf;

namespace {
constexpr int kMaxDepth = 100;                   // nesting of tables (a table holding itself ends here)
constexpr size_t kMaxEncoded = size_t{1} << 28;  // 256 MiB
using T = gp::FieldDescriptor;
}  // namespace

PbEncoder::PbEncoder(lua_State* L, const PbOptions& options, int names, std::string& buffer)
    : L_(L), options_(options), names_(lua_absindex(L, names)), buffer_(buffer) {}

// Restarts at offset 0 but keeps the buffer's size from earlier calls. The index is made absolute
// because the walk pushes values, which would shift a negative one.
size_t PbEncoder::Encode(const PbMessage& type, int index) {
    len_ = 0;
    Message(type, lua_absindex(L_, index), 0);
    return len_;
}

// At least doubles the buffer, so that many small appends stay cheap: with 256 bytes, len_ 250 and
// n 10 it becomes max(260, 512) = 512. The resize may move the bytes, so a pointer into the buffer
// must be taken after Ensure.
void PbEncoder::Grow(size_t n) {
    if (len_ + n > kMaxEncoded) throw PbError("pb.encode: message larger than 256 MiB");
    buffer_.resize(std::max(len_ + n, std::max<size_t>(buffer_.size() * 2, 256)));
}

void PbEncoder::Varint(uint64_t v) {
    // Ten bytes hold the longest varint (64 bits at 7 per byte); len_ advances by just the bytes
    // written.
    Ensure(10);
    auto* p = reinterpret_cast<uint8_t*>(buffer_.data()) + len_;
    len_ = static_cast<size_t>(pbwire::WriteVarint(p, v) - reinterpret_cast<uint8_t*>(buffer_.data()));
}

void PbEncoder::Fixed32(uint32_t v) {
    Ensure(4);
    pbwire::StoreFixed32(reinterpret_cast<uint8_t*>(buffer_.data()) + len_, v);
    len_ += 4;
}

void PbEncoder::Fixed64(uint64_t v) {
    Ensure(8);
    pbwire::StoreFixed64(reinterpret_cast<uint8_t*>(buffer_.data()) + len_, v);
    len_ += 8;
}

void PbEncoder::Bytes(const char* p, size_t n) {
    // An empty string still gets its length byte 0; only the copy is skipped.
    Varint(n);
    Ensure(n);
    if (n) std::memcpy(buffer_.data() + len_, p, n);
    len_ += n;
}

// One byte is kept for the length; longer lengths move the body up.
size_t PbEncoder::BeginLength() {
    // The answer is an offset, not a pointer, since writing the body may move the buffer. The byte
    // holds no meaningful length until EndLength gets the same offset.
    Ensure(1);
    return len_++;
}

void PbEncoder::EndLength(size_t at) {
    // With at = 10 and len_ = 311 the body has 300 bytes. That length needs two bytes (AC 02), so
    // extra is 1, the body moves from 11 to 12 and len_ becomes 312. Inner lengths are closed
    // before outer ones, so no open offset lies in the moved part.
    size_t n = len_ - at - 1;
    auto* base = reinterpret_cast<uint8_t*>(buffer_.data());
    if (n < 0x80) {
        base[at] = static_cast<uint8_t>(n);
        return;
    }
    size_t extra = pbwire::VarintSize(n) - 1;
    Ensure(extra);
    // Ensure may have moved the buffer, so the base is read again.
    base = reinterpret_cast<uint8_t*>(buffer_.data());
    // The ranges overlap, hence memmove; it must come before the length is written, whose later
    // bytes land where the body began.
    std::memmove(base + at + 1 + extra, base + at + 1, n);
    pbwire::WriteVarint(base + at, n);
    len_ += extra;
}

void PbEncoder::Mismatch(const PbField& f, int index, const char* expected) {
    throw PbError("pb.encode: field '" + f.desc->full_name() + "': " + expected + " expected, got " +
                  luaL_typename(L_, index));
}

// Answers the value's 64 bits; an unsigned value above the signed range comes back negative and
// the callers cast it back. Lua's own conversion goes first and takes whole floats and numeric
// strings too.
int64_t PbEncoder::Integer(const PbField& f, int index) {
    int ok = 0;
    lua_Integer v = lua_tointegerx(L_, index, &ok);
    if (ok) return v;
    int type = lua_type(L_, index);
    if (type == LUA_TNUMBER) {
        // unsigned 64-bit values beyond the Lua integers travel as floats; the float nearest
        // the largest ones is 2^64 itself, which stands for the largest
        double d = lua_tonumber(L_, index);
        bool unsigned64 = f.type == T::TYPE_UINT64 || f.type == T::TYPE_FIXED64;
        // 1e19 passes and keeps its bits as -8446744073709551616. 2^64 does not fit uint64_t, so
        // it is caught before the cast and becomes -1, all bits set. NaN and infinity fail the
        // range tests and end in the error below.
        if (unsigned64 && d >= 9223372036854775808.0 && d <= 18446744073709551616.0 && std::floor(d) == d)
            return d == 18446744073709551616.0 ? -1 : static_cast<int64_t>(static_cast<uint64_t>(d));
        throw PbError("pb.encode: field '" + f.desc->full_name() + "': integer expected, got a number with a fraction");
    }
    if (type == LUA_TSTRING) {
        size_t n = 0;
        const char* s = lua_tolstring(L_, index, &n);
        uint64_t u = 0;
        if (pbtext::ParseInteger(std::string_view(s, n), u)) return static_cast<int64_t>(u);
        throw PbError("pb.encode: field '" + f.desc->full_name() + "': integer format error: '" + std::string(s, n) +
                      "'");
    }
    Mismatch(f, index, "number/string");
}

double PbEncoder::Number(const PbField& f, int index) {
    int ok = 0;
    lua_Number v = lua_tonumberx(L_, index, &ok);
    if (!ok) Mismatch(f, index, "number");
    return v;
}

// A string is tried as a value name first and as a number after that. Numbers are not checked
// against the declared values.
int32_t PbEncoder::EnumNumber(const PbField& f, int index) {
    if (lua_type(L_, index) == LUA_TSTRING) {
        size_t n = 0;
        const char* s = lua_tolstring(L_, index, &n);
        int32_t v = 0;
        if (f.enumType->NumberOf(s, n, v)) return v;
        int ok = 0;
        lua_Integer number = lua_tointegerx(L_, index, &ok);
        if (ok) return static_cast<int32_t>(number);
        throw PbError("pb.encode: field '" + f.desc->full_name() + "': unknown enum name '" + std::string(s, n) + "'");
    }
    return static_cast<int32_t>(Integer(f, index));
}

void PbEncoder::Value(const PbField& f, int index) {
    switch (f.type) {
        case T::TYPE_INT32:
        case T::TYPE_INT64:
        case T::TYPE_UINT64: Varint(static_cast<uint64_t>(Integer(f, index))); break;
        case T::TYPE_UINT32: Varint(static_cast<uint32_t>(Integer(f, index))); break;
        // ZigZag keeps small negative numbers short: -1 becomes 1 and 1 becomes 2.
        case T::TYPE_SINT32: Varint(pbwire::ZigZag(static_cast<int32_t>(Integer(f, index)))); break;
        case T::TYPE_SINT64: Varint(pbwire::ZigZag(Integer(f, index))); break;
        case T::TYPE_FIXED32:
        case T::TYPE_SFIXED32: Fixed32(static_cast<uint32_t>(Integer(f, index))); break;
        case T::TYPE_FIXED64:
        case T::TYPE_SFIXED64: Fixed64(static_cast<uint64_t>(Integer(f, index))); break;
        case T::TYPE_BOOL: Varint(lua_toboolean(L_, index) ? 1 : 0); break;
        case T::TYPE_FLOAT: Fixed32(std::bit_cast<uint32_t>(static_cast<float>(Number(f, index)))); break;
        case T::TYPE_DOUBLE: Fixed64(std::bit_cast<uint64_t>(Number(f, index))); break;
        // Widened with its sign first, so a negative enum number takes ten bytes, as the wire
        // format asks.
        case T::TYPE_ENUM: Varint(static_cast<uint64_t>(static_cast<int64_t>(EnumNumber(f, index)))); break;
        case T::TYPE_STRING:
        case T::TYPE_BYTES: {
            if (lua_type(L_, index) != LUA_TSTRING) Mismatch(f, index, "string");
            size_t n = 0;
            const char* s = lua_tolstring(L_, index, &n);
            Bytes(s, n);
            break;
        }
        default: Mismatch(f, index, "table");
    }
}

// Gathers the value's bits before writing anything, so that a value left out leaves no tag behind.
void PbEncoder::Scalar(const PbField& f, int index, bool skipZero) {
    uint64_t v = 0;
    switch (f.type) {
        case T::TYPE_INT32:
        case T::TYPE_INT64:
        case T::TYPE_UINT64: v = static_cast<uint64_t>(Integer(f, index)); break;
        case T::TYPE_UINT32: v = static_cast<uint32_t>(Integer(f, index)); break;
        case T::TYPE_SINT32: v = pbwire::ZigZag(static_cast<int32_t>(Integer(f, index))); break;
        case T::TYPE_SINT64: v = pbwire::ZigZag(Integer(f, index)); break;
        case T::TYPE_BOOL: v = lua_toboolean(L_, index) ? 1 : 0; break;
        case T::TYPE_ENUM: v = static_cast<uint64_t>(static_cast<int64_t>(EnumNumber(f, index))); break;
        case T::TYPE_FIXED32:
        case T::TYPE_SFIXED32: v = static_cast<uint32_t>(Integer(f, index)); break;
        case T::TYPE_FIXED64:
        case T::TYPE_SFIXED64: v = static_cast<uint64_t>(Integer(f, index)); break;
        case T::TYPE_FLOAT: v = std::bit_cast<uint32_t>(static_cast<float>(Number(f, index))); break;
        case T::TYPE_DOUBLE: v = std::bit_cast<uint64_t>(Number(f, index)); break;
        case T::TYPE_STRING:
        case T::TYPE_BYTES: {
            if (lua_type(L_, index) != LUA_TSTRING) Mismatch(f, index, "string");
            size_t n = 0;
            const char* s = lua_tolstring(L_, index, &n);
            if (skipZero && n == 0) return;
            Tag(f.number, PbWire::Len);
            Bytes(s, n);
            return;
        }
        default: Mismatch(f, index, "table");
    }
    // The test looks at bits: -0.0 has its sign bit set and is written, while 0.0, false and enum
    // number 0 are left out.
    if (skipZero && v == 0) return;
    Tag(f.number, f.wire);
    switch (f.wire) {
        case PbWire::Fixed32: Fixed32(static_cast<uint32_t>(v)); break;
        case PbWire::Fixed64: Fixed64(v); break;
        default: Varint(v); break;
    }
}

void PbEncoder::Nested(const PbField& f, int index, int depth) {
    if (lua_type(L_, index) != LUA_TTABLE) Mismatch(f, index, "table");
    // A group has no length; its end tag closes it.
    if (f.type == T::TYPE_GROUP) {
        Tag(f.number, PbWire::StartGroup);
        Message(*f.message, index, depth + 1);
        Tag(f.number, PbWire::EndGroup);
        return;
    }
    Tag(f.number, PbWire::Len);
    size_t at = BeginLength();
    Message(*f.message, index, depth + 1);
    EndLength(at);
}

void PbEncoder::Repeated(const PbMessage&, const PbField& f, int index, int depth) {
    if (lua_type(L_, index) != LUA_TTABLE) Mismatch(f, index, "table");
    // The raw length ignores __len, and an empty array writes nothing, not even a tag. A nil
    // inside the length fails the type checks, except for a bool field, where it counts as false.
    auto n = static_cast<lua_Integer>(lua_rawlen(L_, index));
    if (n == 0) return;
    bool nested = f.type == T::TYPE_MESSAGE || f.type == T::TYPE_GROUP;
    // Packed elements share one tag and one length: 1 and 300 in field 1 give 0A 03 01 AC 02.
    if (f.packed) {
        Tag(f.number, PbWire::Len);
        size_t at = BeginLength();
        for (lua_Integer k = 1; k <= n; ++k) {
            lua_rawgeti(L_, index, k);
            Value(f, lua_gettop(L_));
            lua_pop(L_, 1);
        }
        EndLength(at);
        return;
    }
    for (lua_Integer k = 1; k <= n; ++k) {
        lua_rawgeti(L_, index, k);
        // Zero elements are written too, since leaving one out would shift those after it.
        if (nested) Nested(f, lua_gettop(L_), depth);
        else Scalar(f, lua_gettop(L_), false);
        lua_pop(L_, 1);
    }
}

void PbEncoder::Map(const PbMessage&, const PbField& f, int index, int depth) {
    if (lua_type(L_, index) != LUA_TTABLE) Mismatch(f, index, "table");
    const PbMessage& entry = *f.message;
    // Relies on the entry type listing its key first and its value second. Each pair becomes one
    // length-prefixed entry with both fields written, zero or not, in the order lua_next yields
    // them.
    const PbField& key = entry.fields[0];
    const PbField& value = entry.fields[1];
    lua_pushnil(L_);
    while (lua_next(L_, index)) {
        int v = lua_gettop(L_);
        // A number key must not go through lua_tolstring, which would turn it into a string in
        // place and upset lua_next.
        if (key.type == T::TYPE_STRING && lua_type(L_, v - 1) != LUA_TSTRING) Mismatch(key, v - 1, "string");
        Tag(f.number, PbWire::Len);
        size_t at = BeginLength();
        Scalar(key, v - 1, false);
        // The entry counts as a level of its own, so a message in a map lies two levels deeper.
        if (value.type == T::TYPE_MESSAGE) Nested(value, v, depth + 1);
        else Scalar(value, v, false);
        EndLength(at);
        lua_pop(L_, 1);
    }
}

// The order of the tests matters: map fields and repeated messages have a message type as well. A
// zero is left out just for fields without presence, and only while encodeDefaults is off.
void PbEncoder::Field(const PbMessage& type, const PbField& f, int index, int depth) {
    if (f.isMap) Map(type, f, index, depth);
    else if (f.repeated) Repeated(type, f, index, depth);
    else if (f.message) Nested(f, index, depth);
    else Scalar(f, index, !f.presence && !options_.encodeDefaults);
}

void PbEncoder::Message(const PbMessage& type, int index, int depth) {
    if (depth > kMaxDepth) throw PbError("pb.encode: tables nested too deeply in '" + type.fullName + "' (a cycle?)");
    if (!lua_checkstack(L_, 8)) throw PbError("pb.encode: Lua stack exhausted");
    // Goes by the schema, so the output order is fixed. Raw access ignores metatables, so values
    // that come from __index are not encoded.
    if (options_.encodeOrder) {
        for (const PbField& f : type.fields) {
            lua_rawgeti(L_, names_, f.name + 1);
            if (lua_rawget(L_, index) != LUA_TNIL) Field(type, f, lua_gettop(L_), depth);
            lua_pop(L_, 1);
        }
        return;
    }
    // Goes by the table's own keys, so the field order is that of lua_next, and keys that name no
    // field are ignored.
    lua_pushnil(L_);
    int value = lua_gettop(L_) + 1;
    while (lua_next(L_, index)) {
        if (lua_type(L_, -2) == LUA_TSTRING) {
            size_t n = 0;
            const char* key = lua_tolstring(L_, -2, &n);
            int i = type.FieldByKey(key, n);
            if (i >= 0) Field(type, type.fields[static_cast<size_t>(i)], value, depth);
        }
        // Drops the value but keeps the key, which lua_next needs for its next step.
        lua_settop(L_, value - 1);
    }
}

}  // namespace platform::script
