/*
 * Decodes protobuf wire data straight into Lua tables, with an explicit stack of frames instead of
 * recursion. Decode pushes the root frame, then Run reads one tag per turn at p_ and passes the
 * record to MessageField, EntryField or Skip; a nested message pushes a frame, and Finish pops it
 * and stores its table in the parent. The Lua stack mirrors the frames, each message table at a
 * fixed index with its open array or pending key above it, so pushes and pops have to match
 * exactly. Absent fields get their defaults in Finish, before the table is attached.
 */
#include "platform/script/PbDecoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/script/PbError.h"
#include "platform/script/PbText.h"
#include "platform/script/PbWire.h"

namespace platform::script {

namespace gp = google::protobuf;

namespace {
constexpr size_t kMaxDepth = 100;  // nesting of messages and groups
// Upper bound on the hash slots a message table gets in advance, so a type with many fields stays
// cheap when few of them arrive.
constexpr int kMaxPresize = 64;
using T = gp::FieldDescriptor;

const char* WireName(PbWire w) {
    switch (w) {
        case PbWire::Varint: return "varint";
        case PbWire::Fixed64: return "fixed64";
        case PbWire::Len: return "length-delimited";
        case PbWire::StartGroup: return "group start";
        case PbWire::EndGroup: return "group end";
        case PbWire::Fixed32: return "fixed32";
    }
    return "invalid";
}
}  // namespace

// Takes absolute indices because decoding pushes above the two tables; both have to stay in place
// while the decoder is used.
PbDecoder::PbDecoder(lua_State* L, const PbOptions& options, int names, int defaults, Scratch& scratch)
    : L_(L),
      options_(options),
      names_(lua_absindex(L, names)),
      defaults_(lua_absindex(L, defaults)),
      scratch_(scratch) {}

void PbDecoder::Fail(const PbMessage& type, const uint8_t* at, const std::string& what) const {
    throw PbError("pb.decode: invalid data for '" + type.fullName + "' at byte " + std::to_string(at - begin_) + ": " +
                  what);
}

void PbDecoder::WrongWire(const PbMessage& type, const PbField& f, PbWire wire, const uint8_t* at) const {
    Fail(type, at,
         std::string("field '") + f.desc->name() + "' came as " + WireName(wire) + ", expected " + WireName(f.wire));
}

PbOptions::Defaults PbDecoder::ModeFor(const PbMessage& type) const {
    // Auto decides per message type, so a proto3 message inside a proto2 one still gets copied
    // defaults.
    if (options_.defaults != PbOptions::Defaults::Auto) return options_.defaults;
    return type.proto3 ? PbOptions::Defaults::Copy : PbOptions::Defaults::None;
}

bool PbDecoder::Tracks(const PbMessage& type) const {
    return ModeFor(type) != PbOptions::Defaults::None || options_.decodeDefaultArray || options_.decodeDefaultMessage;
}

uint64_t PbDecoder::ReadVarint(const Frame& fr, const uint8_t* end, const uint8_t* at) {
    // Values below 128 take one byte and skip the call; 300 comes as AC 02 and takes the general
    // path.
    if (p_ < end && *p_ < 0x80) return *p_++;
    uint64_t v = 0;
    if (!pbwire::ReadVarint(p_, end, v)) Fail(*fr.type, at, "truncated or overlong varint");
    return v;
}

// How many more records of field `number` the bytes up to `end` hold: sizes a new array or
// map at once rather than growing it record by record. Stops at the first odd record.
size_t PbDecoder::CountRecords(uint64_t number, PbWire wire, const uint8_t* from, const uint8_t* end) {
    constexpr size_t kMaxScan = 4096;
    const uint8_t* p = from;
    // Starts at 1 for the record at hand, which lies before `from`.
    size_t count = 1;
    // The scan stops after 4096 records; the result is only a size hint, and a low count just
    // means that the table grows later.
    for (size_t seen = 0; p < end && seen < kMaxScan; ++seen) {
        uint64_t tag = 0;
        if (!pbwire::ReadVarint(p, end, tag)) break;
        // A tag is the number shifted by 3 plus the wire type: field 4, length-delimited, is 4 * 8
        // + 2 = 34.
        if (tag == (number << 3 | static_cast<uint64_t>(wire))) ++count;
        if (!pbwire::SkipValue(p, end, static_cast<PbWire>(tag & 7))) break;
    }
    return count;
}

const uint8_t* PbDecoder::ReadLength(const Frame& fr, const uint8_t* end, const uint8_t* at) {
    uint64_t n = ReadVarint(fr, end, at);
    // Compares with the bytes left instead of forming p_ + n, which could overflow for a huge n.
    if (n > static_cast<uint64_t>(end - p_)) Fail(*fr.type, at, "length " + std::to_string(n) + " runs past the end");
    return p_ + n;
}

void PbDecoder::Skip(const Frame& fr, PbWire wire, const uint8_t* at) {
    const uint8_t* start = at;
    size_t depth = 0;
    // One turn per record. A plain value ends the loop at depth 0; a group raises depth, its
    // members are skipped in turn, and the end tag that brings depth back to 0 ends it.
    for (;;) {
        if (wire == PbWire::StartGroup) {
            if (++depth > kMaxDepth) Fail(*fr.type, at, "groups nested too deeply");
        } else if (wire == PbWire::EndGroup) {
            if (depth == 0) Fail(*fr.type, at, "unexpected group end");
            --depth;
        } else if (static_cast<int>(wire) > 5) {
            Fail(*fr.type, at, "invalid wire type " + std::to_string(static_cast<int>(wire)));
        } else if (!pbwire::SkipValue(p_, fr.end, wire)) {
            Fail(*fr.type, at, std::string("truncated ") + WireName(wire) + " value");
        }
        if (depth == 0) return;
        // inside an unknown group: the next tag
        at = p_;
        if (p_ >= fr.end) Fail(*fr.type, start, "group not closed");
        wire = static_cast<PbWire>(ReadVarint(fr, fr.end, at) & 7);
    }
}

void PbDecoder::PushUnsigned64(uint64_t v) {
    if (v <= static_cast<uint64_t>(LUA_MAXINTEGER)) {
        lua_pushinteger(L_, static_cast<lua_Integer>(v));
        return;
    }
    // beyond the Lua integers: never shown negative
    if (options_.int64 == PbOptions::Int64::Number) {
        // A float rounds here: 2^64 - 1 becomes 2^64.
        lua_pushnumber(L_, static_cast<lua_Number>(v));
        return;
    }
    char buf[32];
    char* s = pbtext::FormatInteger(buf, v, false, options_.int64 == PbOptions::Int64::HexString);
    lua_pushlstring(L_, s, static_cast<size_t>(buf + sizeof(buf) - s));
}

void PbDecoder::PushEnum(const PbEnum& e, int32_t v) {
    int name = options_.enumAsName ? e.NameOf(v) : -1;
    // A number without a name stays a number, so unknown enum values survive. Name indices start
    // at 0, Lua arrays at 1.
    if (name >= 0) lua_rawgeti(L_, names_, name + 1);
    else lua_pushinteger(L_, v);
}

void PbDecoder::PushScalar(const Frame& fr, const PbField& f, const uint8_t* end, const uint8_t* at) {
    // `end` is the frame's end, or the end of a packed run. Types sent as varints are handled
    // here; the rest is told apart by wire type below.
    switch (f.type) {
        // A negative int32 is sent sign-extended to 64 bits; the cast keeps the low 32, so 2^64 -
        // 1 gives -1.
        case T::TYPE_INT32: lua_pushinteger(L_, static_cast<int32_t>(ReadVarint(fr, end, at))); return;
        case T::TYPE_INT64: lua_pushinteger(L_, static_cast<lua_Integer>(ReadVarint(fr, end, at))); return;
        case T::TYPE_UINT32: lua_pushinteger(L_, static_cast<uint32_t>(ReadVarint(fr, end, at))); return;
        case T::TYPE_UINT64: PushUnsigned64(ReadVarint(fr, end, at)); return;
        case T::TYPE_SINT32:
            // ZigZag puts small negatives on small numbers: 1 is -1, 2 is 1, 3 is -2.
            lua_pushinteger(L_, static_cast<int32_t>(pbwire::UnZigZag(static_cast<uint32_t>(ReadVarint(fr, end, at)))));
            return;
        case T::TYPE_SINT64: lua_pushinteger(L_, pbwire::UnZigZag(ReadVarint(fr, end, at))); return;
        case T::TYPE_BOOL: lua_pushboolean(L_, ReadVarint(fr, end, at) != 0); return;
        case T::TYPE_ENUM: PushEnum(*f.enumType, static_cast<int32_t>(ReadVarint(fr, end, at))); return;
        default: break;
    }
    if (f.wire == PbWire::Fixed32) {
        if (end - p_ < 4) Fail(*fr.type, at, "truncated fixed32");
        uint32_t v = pbwire::LoadFixed32(p_);
        p_ += 4;
        if (f.type == T::TYPE_FLOAT) lua_pushnumber(L_, std::bit_cast<float>(v));
        else if (f.type == T::TYPE_SFIXED32) lua_pushinteger(L_, static_cast<int32_t>(v));
        else lua_pushinteger(L_, v);
        return;
    }
    if (f.wire == PbWire::Fixed64) {
        if (end - p_ < 8) Fail(*fr.type, at, "truncated fixed64");
        uint64_t v = pbwire::LoadFixed64(p_);
        p_ += 8;
        if (f.type == T::TYPE_DOUBLE) lua_pushnumber(L_, std::bit_cast<double>(v));
        else if (f.type == T::TYPE_SFIXED64) lua_pushinteger(L_, static_cast<lua_Integer>(v));
        else PushUnsigned64(v);
        return;
    }
    const uint8_t* stop = ReadLength(fr, end, at);
    lua_pushlstring(L_, reinterpret_cast<const char*>(p_), static_cast<size_t>(stop - p_));
    p_ = stop;
}

// Leaves on the stack the array (or map) table of field `f` of the table at `table`. A new one
// is sized for `count` values, plus the records of the same tag in [scanFrom, scanEnd).
void PbDecoder::PushArray(int table, const PbField& f, size_t count, PbWire wire, const uint8_t* scanFrom,
                          const uint8_t* scanEnd) {
    PushKey(f);
    lua_pushvalue(L_, -1);
    if (lua_rawget(L_, table) == LUA_TTABLE) {
        lua_remove(L_, -2);
        return;
    }
    lua_pop(L_, 1);
    if (scanFrom) count += CountRecords(static_cast<uint64_t>(f.number), wire, scanFrom, scanEnd);
    // The count comes from the input, so the space reserved up front is capped at 1048576 entries;
    // more can still be added.
    int n = static_cast<int>(std::min<size_t>(count, 1u << 20));
    if (f.isMap) lua_createtable(L_, 0, n);
    else lua_createtable(L_, n, 0);
    // From key, array to array, key, array: rawset takes the top two and leaves the array for the
    // caller.
    lua_pushvalue(L_, -1);
    lua_insert(L_, -3);
    lua_rawset(L_, table);
}

// The oneof's name holds the name of the member set last; an earlier member goes.
void PbDecoder::SetOneof(int table, const PbMessage& type, const PbField& f) {
    // Stack from here: oneof name, key of `f`, previous member. The first two stay for the final
    // rawset.
    lua_rawgeti(L_, names_, type.oneofs[static_cast<size_t>(f.oneof)].name + 1);
    PushKey(f);
    lua_pushvalue(L_, -2);
    int prev = lua_rawget(L_, table);
    if (prev == LUA_TSTRING && !lua_rawequal(L_, -1, -2)) {
        size_t n = 0;
        const char* old = lua_tolstring(L_, -1, &n);
        int i = type.FieldByText(std::string_view(old, n));
        // When decoding into an existing table that string may be anything, so only a member of
        // this same oneof is removed.
        if (i >= 0 && type.fields[static_cast<size_t>(i)].oneof == f.oneof) {
            PushKey(type.fields[static_cast<size_t>(i)]);
            lua_pushnil(L_);
            lua_rawset(L_, table);
        }
    }
    lua_pop(L_, 1);
    lua_rawset(L_, table);
}

void PbDecoder::NewMessageTable(const PbMessage& type) {
    int size = static_cast<int>(type.fields.size());
    lua_createtable(L_, 0, size < kMaxPresize ? size : kMaxPresize);
}

// The table of the new message has to be on top of the stack, since its index is taken from there;
// a map entry has no table and works on the two slots at `slot`.
void PbDecoder::PushFrame(const PbMessage& type, const uint8_t* end, Attach attach, int field, int slot, int group,
                          bool fresh) {
    // Map entries count too, so a map of messages uses two levels each time.
    if (scratch_.frames.size() >= kMaxDepth) Fail(type, p_, "messages nested too deeply");
    if (!lua_checkstack(L_, 12)) Fail(type, p_, "Lua stack exhausted");
    Frame fr;
    fr.type = &type;
    fr.end = end;
    fr.table = attach == Attach::Entry ? 0 : lua_gettop(L_);
    fr.field = field;
    fr.slot = slot;
    fr.group = group;
    fr.fresh = fresh;
    fr.attach = attach;
    fr.seen = kUntracked;
    if (attach != Attach::Entry && Tracks(type)) {
        // An offset instead of a pointer, because `seen` is shared by the open frames and may move
        // when it grows.
        fr.seen = scratch_.seen.size();
        scratch_.seen.resize(fr.seen + type.fields.size(), 0);
    }
    scratch_.frames.push_back(fr);
}

void PbDecoder::Decode(const PbMessage& type, const char* data, size_t size, int into) {
    begin_ = reinterpret_cast<const uint8_t*>(data);
    p_ = begin_;
    // A decode that threw leaves its frames behind in the shared scratch.
    scratch_.frames.clear();
    scratch_.seen.clear();
    if (into) lua_pushvalue(L_, into);
    else NewMessageTable(type);
    // A table passed in is not fresh: defaults then fill only keys that are nil.
    PushFrame(type, begin_ + size, Attach::Root, -1, 0, 0, into == 0);
    Run();
}

void PbDecoder::Run() {
    while (!scratch_.frames.empty()) {
        size_t top = scratch_.frames.size() - 1;
        // Taken anew each turn, since the calls below push and pop frames.
        const Frame& fr = scratch_.frames[top];
        if (p_ >= fr.end) {
            // A group has no length and borrows its parent's end, so arriving there means its end
            // tag never came.
            if (fr.group) Fail(*fr.type, p_, "group not closed");
            Finish();
            continue;
        }
        const uint8_t* at = p_;
        uint64_t tag = ReadVarint(fr, fr.end, at);
        uint64_t number = tag >> 3;
        auto wire = static_cast<PbWire>(tag & 7);
        if (number == 0 || number > 536870911) Fail(*fr.type, at, "invalid field number " + std::to_string(number));
        if (wire == PbWire::EndGroup) {
            // Frames that are not groups have group 0, which `number` cannot be here, so one test
            // catches both a stray and a mismatched end.
            if (static_cast<uint64_t>(fr.group) != number) Fail(*fr.type, at, "unexpected group end");
            Finish();
            continue;
        }
        int field = fr.type->FieldByNumber(number);
        if (field < 0) Skip(fr, wire, at);
        else if (fr.attach == Attach::Entry) EntryField(top, field, wire, at);
        else MessageField(top, field, wire, at);
    }
}

// The array (or map) of `field` stays on the stack above the frame's table while records of
// that field follow one another.
void PbDecoder::Open(size_t frame, int field, size_t count, PbWire wire, const uint8_t* scanFrom,
                     const uint8_t* scanEnd) {
    Frame& fr = scratch_.frames[frame];
    if (fr.open == field) return;
    Close(frame);
    PushArray(fr.table, fr.type->fields[static_cast<size_t>(field)], count, wire, scanFrom, scanEnd);
    fr.open = field;
    // Appending goes on after what is there, for example when a field's records are split by
    // another field.
    fr.count = static_cast<lua_Integer>(lua_rawlen(L_, -1));
}

void PbDecoder::Close(size_t frame) {
    Frame& fr = scratch_.frames[frame];
    if (fr.open < 0) return;
    lua_settop(L_, fr.table);
    fr.open = -1;
}

void PbDecoder::MessageField(size_t frame, int field, PbWire wire, const uint8_t* at) {
    Frame& fr = scratch_.frames[frame];
    const PbField& f = fr.type->fields[static_cast<size_t>(field)];
    if (fr.seen != kUntracked) scratch_.seen[fr.seen + static_cast<size_t>(field)] = 1;
    int table = fr.table;
    if (f.isMap) {
        if (wire != PbWire::Len) WrongWire(*fr.type, f, wire, at);
        const uint8_t* end = ReadLength(fr, fr.end, at);
        // Count 0 here, as the scan from `end` counts this record too.
        Open(frame, field, 0, PbWire::Len, end, fr.end);
        // Empty slots for key and value, right above the map; what is still nil at the end of the
        // entry gets a default.
        lua_pushnil(L_);
        lua_pushnil(L_);
        PushFrame(*f.message, end, Attach::Entry, field, lua_gettop(L_) - 1, 0, true);
        return;
    }
    if (f.message) {
        bool group = f.type == T::TYPE_GROUP;
        if (wire != (group ? PbWire::StartGroup : PbWire::Len)) WrongWire(*fr.type, f, wire, at);
        const uint8_t* end = group ? fr.end : ReadLength(fr, fr.end, at);
        int groupNumber = group ? f.number : 0;
        if (f.repeated) {
            if (group) Open(frame, field, 1, wire, nullptr, nullptr);
            else Open(frame, field, 0, wire, end, fr.end);
            NewMessageTable(*f.message);
            PushFrame(*f.message, end, Attach::Element, field, 0, groupNumber, true);
            return;
        }
        Close(frame);
        // a message that comes twice merges
        PushKey(f);
        lua_pushvalue(L_, -1);
        // Merging means decoding into the table that is already there; `fresh` then keeps Fill
        // from overwriting its values.
        bool fresh = lua_rawget(L_, table) != LUA_TTABLE;
        if (fresh) {
            lua_pop(L_, 1);
            NewMessageTable(*f.message);
        }
        PushFrame(*f.message, end, Attach::Field, field, 0, groupNumber, fresh);
        return;
    }
    if (f.repeated) {
        // Packable fields may come as a packed run or, below, as single records; both append to
        // the same array.
        if (wire == PbWire::Len && f.packable) {
            const uint8_t* end = ReadLength(fr, fr.end, at);
            size_t count = 0;
            if (f.wire == PbWire::Varint) {
                // Each varint ends with its only byte below 0x80: 01 AC 02 has two such bytes and
                // holds 1 and 300.
                for (const uint8_t* q = p_; q < end; ++q) count += *q < 0x80;
            } else {
                // Leftover bytes do not go unnoticed: PushScalar reports them as truncated.
                count = static_cast<size_t>(end - p_) / (f.wire == PbWire::Fixed32 ? 4 : 8);
            }
            Open(frame, field, count, wire, nullptr, nullptr);
            while (p_ < end) {
                PushScalar(fr, f, end, p_);
                lua_rawseti(L_, -2, ++fr.count);
            }
            return;
        }
        if (wire != f.wire) WrongWire(*fr.type, f, wire, at);
        Open(frame, field, 1, wire, nullptr, nullptr);
        PushScalar(fr, f, fr.end, at);
        lua_rawseti(L_, -2, ++fr.count);
        return;
    }
    if (wire != f.wire) WrongWire(*fr.type, f, wire, at);
    Close(frame);
    PushKey(f);
    PushScalar(fr, f, fr.end, at);
    lua_rawset(L_, table);
    if (f.oneof >= 0) SetOneof(table, *fr.type, f);
}

void PbDecoder::EntryField(size_t frame, int field, PbWire wire, const uint8_t* at) {
    const Frame& fr = scratch_.frames[frame];
    const PbField& f = fr.type->fields[static_cast<size_t>(field)];
    if (wire != f.wire) WrongWire(*fr.type, f, wire, at);
    // The entry's fields are key at 0 and value at 1, matching the two slots.
    int slot = fr.slot + field;
    if (f.message) {
        const uint8_t* end = ReadLength(fr, fr.end, at);
        NewMessageTable(*f.message);
        PushFrame(*f.message, end, Attach::MapValue, field, slot, 0, true);
        return;
    }
    PushScalar(fr, f, fr.end, at);
    lua_replace(L_, slot);
}

void PbDecoder::FinishEntry(const Frame& fr) {
    const PbMessage& entry = *fr.type;
    for (int i = 0; i < 2; ++i) {
        // Senders may leave out a key or value that is zero.
        if (!lua_isnil(L_, fr.slot + i)) continue;
        const PbField& f = entry.fields[static_cast<size_t>(i)];
        if (f.message) PushDefaultMessage(*f.message);
        else if (!PushScalarDefault(entry, f)) lua_pushnil(L_);
        lua_replace(L_, fr.slot + i);
    }
    // The map lies just below the key; a key that comes again replaces the earlier value.
    lua_rawset(L_, fr.slot - 1);
}

void PbDecoder::Finish() {
    // A copy, because the frame is popped before its data is used.
    Frame fr = scratch_.frames.back();
    scratch_.frames.pop_back();
    if (fr.attach == Attach::Entry) {
        FinishEntry(fr);
        return;
    }
    if (fr.open >= 0) lua_settop(L_, fr.table);
    if (fr.seen != kUntracked) {
        // Filled while the table is still on the stack and its seen bytes are the last ones in the
        // buffer; nested messages have already cut theirs.
        Fill(fr);
        scratch_.seen.resize(fr.seen);
    }
    switch (fr.attach) {
        case Attach::Root: break;
        case Attach::Field: {
            const Frame& parent = scratch_.frames.back();
            lua_rawset(L_, parent.table);
            const PbField& f = parent.type->fields[static_cast<size_t>(fr.field)];
            if (f.oneof >= 0) SetOneof(parent.table, *parent.type, f);
            break;
        }
        case Attach::Element: lua_rawseti(L_, -2, ++scratch_.frames.back().count); break;
        case Attach::MapValue: lua_replace(L_, fr.slot); break;
        case Attach::Entry: break;
    }
}

void PbDecoder::Fill(const Frame& fr) {
    scratch_.chain.clear();
    // The chain lists the types being filled, outermost first, so that a type containing itself
    // does not recurse without end.
    scratch_.chain.push_back(fr.type);
    FillFields(*fr.type, fr.table, scratch_.seen.data() + fr.seen, fr.fresh);
}

// Sets the defaults the options ask for on the fields of `type` that `seen` does not mark
// (all of them without `seen`).
void PbDecoder::FillFields(const PbMessage& type, int table, const uint8_t* seen, bool fresh) {
    PbOptions::Defaults mode = ModeFor(type);
    bool arrays = (mode != PbOptions::Defaults::None && type.proto3) || options_.decodeDefaultArray;
    bool scalars = mode == PbOptions::Defaults::Copy;
    for (size_t i = 0; i < type.fields.size(); ++i) {
        if (seen && seen[i]) continue;
        const PbField& f = type.fields[i];
        // A oneof member stays nil when absent, as a default would read as the chosen one.
        if (f.oneof >= 0) continue;
        if (!fresh) {
            PushKey(f);
            bool present = lua_rawget(L_, table) != LUA_TNIL;
            lua_pop(L_, 1);
            if (present) continue;
        }
        if (f.repeated) {
            if (!arrays) continue;
            PushKey(f);
            lua_newtable(L_);
        } else if (f.message) {
            if (!options_.decodeDefaultMessage || f.type == T::TYPE_GROUP) continue;
            bool onChain = false;
            for (const PbMessage* m : scratch_.chain) onChain |= m == f.message;
            // In a Node with a field of type Node, that field stays nil.
            if (onChain || scratch_.chain.size() >= kMaxDepth) continue;
            PushKey(f);
            scratch_.chain.push_back(f.message);
            PushDefaultMessage(*f.message);
            scratch_.chain.pop_back();
        } else {
            if (!scalars) continue;
            PushKey(f);
            if (!PushScalarDefault(type, f)) {
                lua_pop(L_, 1);
                continue;
            }
        }
        lua_rawset(L_, table);
    }
    if (mode == PbOptions::Defaults::Metatable) {
        PushDefaults(type);
        // Defaults are then read through the metatable and do not show up in pairs().
        lua_setmetatable(L_, table);
    }
}

void PbDecoder::PushDefaultMessage(const PbMessage& type) {
    // Checked at each level, since default messages nest by recursion and not by frames.
    if (!lua_checkstack(L_, 8)) throw PbError("pb.decode: Lua stack exhausted");
    NewMessageTable(type);
    if (scratch_.chain.empty()) scratch_.chain.push_back(&type);
    FillFields(type, lua_gettop(L_), nullptr, true);
}

// Returns false with nothing pushed when there is no default; callers then drop their pending key
// or push nil themselves.
bool PbDecoder::PushScalarDefault(const PbMessage& type, const PbField& f) {
    const T* d = f.desc;
    if (d->has_default_value()) {
        switch (d->cpp_type()) {
            case T::CPPTYPE_INT32: lua_pushinteger(L_, d->default_value_int32()); break;
            case T::CPPTYPE_INT64: lua_pushinteger(L_, d->default_value_int64()); break;
            case T::CPPTYPE_UINT32: lua_pushinteger(L_, d->default_value_uint32()); break;
            case T::CPPTYPE_UINT64: PushUnsigned64(d->default_value_uint64()); break;
            case T::CPPTYPE_FLOAT: lua_pushnumber(L_, d->default_value_float()); break;
            case T::CPPTYPE_DOUBLE: lua_pushnumber(L_, d->default_value_double()); break;
            case T::CPPTYPE_BOOL: lua_pushboolean(L_, d->default_value_bool()); break;
            case T::CPPTYPE_ENUM: PushEnum(*f.enumType, d->default_value_enum()->number()); break;
            case T::CPPTYPE_STRING: {
                const std::string& s = d->default_value_string();
                lua_pushlstring(L_, s.data(), s.size());
                break;
            }
            default: return false;
        }
        return true;
    }
    // proto2 fields without a declared default stay absent, but a map entry needs a value in
    // either syntax.
    if (!type.proto3 && !type.mapEntry) return false;
    switch (d->cpp_type()) {
        case T::CPPTYPE_FLOAT:
        case T::CPPTYPE_DOUBLE: lua_pushnumber(L_, 0.0); break;
        case T::CPPTYPE_BOOL: lua_pushboolean(L_, 0); break;
        case T::CPPTYPE_STRING: lua_pushlstring(L_, "", 0); break;
        case T::CPPTYPE_ENUM:
            if (f.enumType->values.empty()) lua_pushinteger(L_, 0);
            else PushEnum(*f.enumType, f.enumType->values.front().number);
            break;
        case T::CPPTYPE_MESSAGE: return false;
        default: lua_pushinteger(L_, 0); break;
    }
    return true;
}

void PbDecoder::PushDefaults(const PbMessage& type) {
    // Built on first use and then shared by later tables of the type.
    if (lua_rawgeti(L_, defaults_, type.id + 1) == LUA_TTABLE) return;
    lua_pop(L_, 1);
    lua_newtable(L_);
    for (const PbField& f : type.fields) {
        // A shared array or message could be changed through one table and show up in the others.
        if (f.repeated || f.message || f.oneof >= 0) continue;
        PushKey(f);
        if (PushScalarDefault(type, f)) lua_rawset(L_, -3);
        else lua_pop(L_, 1);
    }
    lua_pushvalue(L_, -1);
    // One table serves as metatable and as its own __index, so a missing key is looked up in it.
    lua_setfield(L_, -2, "__index");
    lua_pushvalue(L_, -1);
    lua_rawseti(L_, defaults_, type.id + 1);
}

}  // namespace platform::script
