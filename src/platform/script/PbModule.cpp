/*
 * Builds the Lua modules "pb" and "protoc", which load protobuf schemas, describe their types and
 * convert between Lua tables and wire bytes. Both openers give their functions the same four
 * upvalues, kept in the registry, so a schema loaded through one module is seen by the other.
 * Calls pass through Entry, which fetches the shared PbState and turns C++ exceptions into Lua
 * errors. The caches of looked-up types and of defaults tables carry the schema generation they
 * were filled at and are emptied on the next use after it changes. A type must be loaded before it
 * can be encoded or decoded.
 */
#include "platform/script/PbModule.h"

#include <google/protobuf/compiler/parser.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/stubs/logging.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/io/HexDigit.h"
#include "platform/script/PbDecoder.h"
#include "platform/script/PbEncoder.h"
#include "platform/script/PbError.h"
#include "platform/script/PbOptions.h"
#include "platform/script/PbPtrIndex.h"
#include "platform/script/PbSchema.h"
#include "platform/script/PbTextLocator.h"

namespace platform::script {

namespace gp = google::protobuf;

namespace {

const char* const kPbKey = "kdv.pb";    // registry: { state, names, defaults, anchors }
constexpr size_t kMaxShortString = 40;  // Lua interns strings up to this length
constexpr size_t kKeepBuffer = size_t{1} << 20;

// The numbers serve both as upvalue indices and as slots of the table in the registry, so they
// must start at 1 and have no gaps.
enum Upvalue { kState = 1, kNames, kDefaults, kAnchors, kUpvalues = kAnchors };

// Everything "pb" keeps per Lua state.
struct PbState {
    PbSchema schema;
    PbOptions options;
    std::string buffer;  // encode output, reused
    PbDecoder::Scratch scratch;
    // type names seen by encode/decode, by the address of their anchored Lua string
    PbPtrIndex typeCache;
    // Indexed by the numbers stored in typeCache, so the two are filled and cleared together. The
    // messages belong to the schema.
    std::vector<const PbMessage*> cachedTypes;
    // The schema generation the cached pointers belong to; under another one they may no longer be
    // valid.
    uint64_t cacheGeneration = ~uint64_t{0};
    // the defaults tables hold option-dependent values: they go when options or schema change
    uint64_t optionsEpoch = 0;
    // The defaults tables are good only while both this and defaultsEpoch match the current
    // numbers.
    uint64_t defaultsGeneration = ~uint64_t{0};
    uint64_t defaultsEpoch = 0;
    int unnamed = 0;  // texts compiled without a name
};

int StateGc(lua_State* L) {
    // Lua owns and frees the memory, so the destructor is run without a delete.
    static_cast<PbState*>(lua_touserdata(L, 1))->~PbState();
    return 0;
}

// Pushes the module's upvalues, made on first use and shared by "pb" and "protoc".
void PushUpvalues(lua_State* L) {
    if (lua_getfield(L, LUA_REGISTRYINDEX, kPbKey) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_createtable(L, kUpvalues, 0);
        new (lua_newuserdatauv(L, sizeof(PbState), 0)) PbState();
        lua_createtable(L, 0, 1);
        lua_pushcfunction(L, StateGc);
        // Must be in the metatable before lua_setmetatable: Lua marks an object for finalization
        // at that moment, and a __gc added later would not run.
        lua_setfield(L, -2, "__gc");
        lua_setmetatable(L, -2);
        lua_rawseti(L, -2, kState);
        for (int i = kNames; i <= kAnchors; ++i) {
            lua_newtable(L);
            lua_rawseti(L, -2, i);
        }
        // The registry takes the copy; the original stays on the stack as the holder read below.
        lua_pushvalue(L, -1);
        lua_setfield(L, LUA_REGISTRYINDEX, kPbKey);
    }
    // Leaves exactly the four values on the stack, in the order of Upvalue, where AddFunction
    // expects them.
    int holder = lua_gettop(L);
    for (int i = 1; i <= kUpvalues; ++i) lua_rawgeti(L, holder, i);
    lua_remove(L, holder);
}

// Works only inside closures made by AddFunction, since it reads the running function's own
// upvalue.
PbState& State(lua_State* L) { return *static_cast<PbState*>(lua_touserdata(L, lua_upvalueindex(kState))); }

template <int (*Fn)(lua_State*, PbState&)>
int Entry(lua_State* L) {
    try {
        return Fn(L, State(L));
    } catch (const std::exception& e) {
        // Lua copies the text here, while the exception still exists.
        lua_pushstring(L, e.what());
    }
    // Raised after the handler has ended: lua_error does not return, and a jump out of the handler
    // would leave the exception object undestroyed.
    return lua_error(L);
}

template <int (*Fn)(lua_State*, PbState&)>
void AddFunction(lua_State* L, int module, const char* name) {
    // Expects the upvalues directly above the module table. Each closure gets its own upvalue
    // slots, but they refer to the same state and tables.
    for (int i = 1; i <= kUpvalues; ++i) lua_pushvalue(L, module + i);
    lua_pushcclosure(L, Entry<Fn>, kUpvalues);
    lua_setfield(L, module, name);
}

// Writes to the names table through an upvalue, so it can be used only while a function made by
// AddFunction is running. The pointer it answers stays valid as long as the table holds that
// string. The slot is id + 1, which is where the encoder looks names up.
class LuaNames : public PbNameAnchor {
public:
    explicit LuaNames(lua_State* L) : L_(L) {}
    const char* Anchor(int id, const std::string& name) override {
        lua_pushlstring(L_, name.data(), name.size());
        const char* p = lua_tostring(L_, -1);
        lua_rawseti(L_, lua_upvalueindex(kNames), id + 1);
        return p;
    }

private:
    lua_State* L_;
};

// Numbers are refused, not converted. The view points into Lua's own string, so that string must
// stay reachable, as an argument does on the stack, while the view is in use.
std::string_view CheckString(lua_State* L, int i, const char* what) {
    if (lua_type(L, i) != LUA_TSTRING)
        throw PbError(std::string("pb: ") + what + " must be a string, got " + luaL_typename(L, i));
    size_t n = 0;
    const char* p = lua_tolstring(L, i, &n);
    return {p, n};
}

// Empties the table in place, because the closures share it and a new table would reach none of
// them. Setting an existing key to nil is allowed during lua_next; the key is pushed twice so that
// one copy is left for the next step. The index must be absolute or a pseudo-index.
void ClearTable(lua_State* L, int t) {
    lua_pushnil(L);
    while (lua_next(L, t)) {
        lua_pop(L, 1);
        lua_pushvalue(L, -1);
        lua_pushnil(L);
        lua_rawset(L, t);
    }
}

void RefreshDefaults(lua_State* L, PbState& s) {
    // Called before a decoder is made, so that it does not pick up defaults built for an older
    // schema or other options.
    if (s.defaultsGeneration == s.schema.generation() && s.defaultsEpoch == s.optionsEpoch) return;
    ClearTable(L, lua_upvalueindex(kDefaults));
    s.defaultsGeneration = s.schema.generation();
    s.defaultsEpoch = s.optionsEpoch;
}

// The message type named by the string at `i`; the name's address is remembered (its string
// kept alive) so the next call finds it without hashing.
const PbMessage& CheckMessage(lua_State* L, PbState& s, int i) {
    std::string_view name = CheckString(L, i, "type name");
    // Any schema change drops the whole cache, before an old pointer can be handed out.
    if (s.cacheGeneration != s.schema.generation()) {
        s.typeCache.Clear();
        s.cachedTypes.clear();
        s.cacheGeneration = s.schema.generation();
    }
    int hit = s.typeCache.Find(name.data());
    if (hit >= 0) return *s.cachedTypes[static_cast<size_t>(hit)];
    const PbMessage* m = s.schema.FindMessage(name);
    if (!m) throw PbError("pb: unknown message type '" + std::string(name) + "'");
    // Equal short strings are one object in Lua, so the address stands for the text. Longer
    // strings can exist at several addresses, so a name of 41 characters is looked up in the
    // schema each time.
    if (name.size() <= kMaxShortString) {
        // The string becomes a key of the anchors table, which keeps it from being collected;
        // otherwise its address could be reused by a different string and match the wrong type.
        lua_pushvalue(L, i);
        lua_pushboolean(L, 1);
        lua_rawset(L, lua_upvalueindex(kAnchors));
        // The size before the push is the index of the new entry: 0 for the first type.
        s.typeCache.Insert(name.data(), static_cast<int>(s.cachedTypes.size()));
        s.cachedTypes.push_back(m);
    }
    return *m;
}

// ---- pb ----

int Load(lua_State* L, PbState& s) {
    std::string_view bytes = CheckString(L, 1, "descriptor set");
    LuaNames names(L);
    PbSchema::LoadResult r = s.schema.Load(std::string(bytes), names);
    // Success gives true and the position after the last byte, counted from 1 (121 for 120 bytes).
    // A failed load is returned as false, position and message, not raised as an error.
    lua_pushboolean(L, r.ok);
    if (r.ok) {
        lua_pushinteger(L, static_cast<lua_Integer>(bytes.size()) + 1);
        return 2;
    }
    lua_pushinteger(L, static_cast<lua_Integer>(r.errorOffset) + 1);
    lua_pushlstring(L, r.error.data(), r.error.size());
    return 3;
}

int Encode(lua_State* L, PbState& s) {
    const PbMessage& type = CheckMessage(L, s, 1);
    if (lua_type(L, 2) != LUA_TTABLE)
        throw PbError(std::string("pb.encode: table expected, got ") + luaL_typename(L, 2));
    PbEncoder encoder(L, s.options, lua_upvalueindex(kNames), s.buffer);
    size_t n = encoder.Encode(type, 2);
    // The length must be passed along, as the buffer is usually longer than the message.
    lua_pushlstring(L, encoder.data(), n);
    // One huge message should not hold its memory for the life of the Lua state; up to 1 MiB is
    // kept for reuse. The bytes are already copied into a Lua string.
    if (s.buffer.size() > kKeepBuffer) {
        s.buffer.clear();
        s.buffer.shrink_to_fit();
    }
    return 1;
}

int Decode(lua_State* L, PbState& s) {
    const PbMessage& type = CheckMessage(L, s, 1);
    // Missing or nil data counts as an empty message; other values that are not strings are an
    // error.
    std::string_view data = lua_isnoneornil(L, 2) ? std::string_view() : CheckString(L, 2, "data");
    int into = 0;
    // A third argument that is not a table is ignored, and the decoder makes a new table.
    if (lua_type(L, 3) == LUA_TTABLE) into = 3;
    RefreshDefaults(L, s);
    // Drops extra arguments and fills missing ones with nil, so the stack has the same height for
    // every call. The data string stays at index 2 while the decoder reads it.
    lua_settop(L, 3);
    PbDecoder decoder(L, s.options, lua_upvalueindex(kNames), lua_upvalueindex(kDefaults), s.scratch);
    decoder.Decode(type, data.data(), data.size(), into);
    return 1;
}

int Clear(lua_State* L, PbState& s) {
    // Without a name the whole schema goes and nothing is returned; with one, the answer tells
    // whether it was removed. The caches are not touched here, since CheckMessage and
    // RefreshDefaults compare generations on their next use.
    if (lua_isnoneornil(L, 1)) {
        s.schema.Clear();
        return 0;
    }
    lua_pushboolean(L, s.schema.Remove(CheckString(L, 1, "type name")));
    return 1;
}

void PushTypeRow(lua_State* L, const std::string& fullName, const std::string& base, const char* kind) {
    lua_pushstring(L, ("." + fullName).c_str());
    lua_pushstring(L, base.c_str());
    lua_pushstring(L, kind);
}

int TypeInfo(lua_State* L, PbState& s) {
    std::string_view name = CheckString(L, 1, "type name");
    // Messages are tried before enums, and an unknown name gives a single nil.
    if (const PbMessage* m = s.schema.FindMessage(name)) {
        PushTypeRow(L, m->fullName, m->desc->name(), m->mapEntry ? "map" : "message");
        return 3;
    }
    if (const PbEnum* e = s.schema.FindEnum(name)) {
        PushTypeRow(L, e->fullName, e->desc->name(), "enum");
        return 3;
    }
    lua_pushnil(L);
    return 1;
}

// An iterator over a prepared array of rows: each call answers the next row's values.
int RowIterator(lua_State* L) {
    lua_Integer i = lua_tointeger(L, lua_upvalueindex(2)) + 1;
    lua_pushinteger(L, i);
    // The position lives in the closure, so the iterator ignores the arguments a for loop passes.
    // Past the last row it returns no values, which ends the loop.
    lua_replace(L, lua_upvalueindex(2));
    if (lua_rawgeti(L, lua_upvalueindex(1), i) != LUA_TTABLE) return 0;
    int row = lua_gettop(L);
    auto n = static_cast<lua_Integer>(lua_rawlen(L, row));
    luaL_checkstack(L, static_cast<int>(n), "pb: row too long");
    for (lua_Integer k = 1; k <= n; ++k) lua_rawgeti(L, row, k);
    return static_cast<int>(n);
}

void PushRowIterator(lua_State* L) {  // rows table on top
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, RowIterator, 2);
}

// Moves the values above `rows` into a new row at the end of `rows`.
void AddRow(lua_State* L, int rows) {
    int top = lua_gettop(L);
    // The row gets its full array size at once: a field without a declared default puts a nil in
    // fourth place, and the values after it must still count in the length RowIterator reads.
    lua_createtable(L, top - rows, 0);
    for (int k = rows + 1; k <= top; ++k) {
        lua_pushvalue(L, k);
        lua_rawseti(L, -2, k - rows);
    }
    lua_rawseti(L, rows, static_cast<lua_Integer>(lua_rawlen(L, rows)) + 1);
    // The row holds its own references now, so the originals are dropped and the next row starts
    // at the same height.
    lua_settop(L, rows);
}

int Types(lua_State* L, PbState& s) {
    lua_newtable(L);
    int rows = lua_gettop(L);
    // All rows are built before the loop in Lua begins, so loading or clearing types inside that
    // loop does not disturb it.
    for (const auto& m : s.schema.messages()) {
        if (!s.schema.Listed(*m)) continue;
        PushTypeRow(L, m->fullName, m->desc->name(), m->mapEntry ? "map" : "message");
        AddRow(L, rows);
    }
    for (const auto& e : s.schema.enums()) {
        if (!s.schema.Listed(*e)) continue;
        PushTypeRow(L, e->fullName, e->desc->name(), "enum");
        AddRow(L, rows);
    }
    PushRowIterator(L);
    return 1;
}

const char* LabelOf(const PbField& f) {
    // Packed fields are repeated too, so this test has to come first.
    if (f.packed) return "packed";
    if (f.repeated) return "repeated";
    if (f.desc->is_required()) return "required";
    return "optional";
}

std::string TypeNameOf(const gp::FieldDescriptor* f) {
    // Messages and enums are named with a leading dot, while scalars get their plain keyword, such
    // as int32.
    if (f->message_type()) return "." + f->message_type()->full_name();
    if (f->enum_type()) return "." + f->enum_type()->full_name();
    return f->type_name();
}

// A field's declared default as text, as the descriptor spells it.
void PushDeclaredDefault(lua_State* L, const gp::FieldDescriptor* f) {
    // Reports declared defaults only; the implicit zero of other fields comes out as nil.
    if (!f->has_default_value()) {
        lua_pushnil(L);
        return;
    }
    using T = gp::FieldDescriptor;
    switch (f->cpp_type()) {
        case T::CPPTYPE_STRING:
            // Pushed with its length, because a bytes default may contain zero bytes.
            lua_pushlstring(L, f->default_value_string().data(), f->default_value_string().size());
            break;
        case T::CPPTYPE_ENUM: lua_pushstring(L, f->default_value_enum()->name().c_str()); break;
        case T::CPPTYPE_BOOL: lua_pushstring(L, f->default_value_bool() ? "true" : "false"); break;
        case T::CPPTYPE_INT32: lua_pushstring(L, std::to_string(f->default_value_int32()).c_str()); break;
        case T::CPPTYPE_INT64: lua_pushstring(L, std::to_string(f->default_value_int64()).c_str()); break;
        case T::CPPTYPE_UINT32: lua_pushstring(L, std::to_string(f->default_value_uint32()).c_str()); break;
        case T::CPPTYPE_UINT64: lua_pushstring(L, std::to_string(f->default_value_uint64()).c_str()); break;
        // std::to_string writes six decimals, so 0.5 becomes 0.500000.
        case T::CPPTYPE_FLOAT: lua_pushstring(L, std::to_string(f->default_value_float()).c_str()); break;
        case T::CPPTYPE_DOUBLE: lua_pushstring(L, std::to_string(f->default_value_double()).c_str()); break;
        default: lua_pushnil(L); break;
    }
}

int PushField(lua_State* L, const PbMessage& m, const PbField& f) {
    lua_pushstring(L, f.desc->name().c_str());
    lua_pushinteger(L, f.number);
    lua_pushstring(L, TypeNameOf(f.desc).c_str());
    PushDeclaredDefault(L, f.desc);
    lua_pushstring(L, LabelOf(f));
    // A negative index means the field is in no oneof. The count answered must match the values
    // pushed: five, or seven with the oneof's name and index.
    if (f.oneof < 0) return 5;
    lua_pushstring(L, m.desc->oneof_decl(f.oneof)->name().c_str());
    lua_pushinteger(L, f.oneof);
    return 7;
}

const PbEnumValue* FindEnumValue(lua_State* L, const PbEnum& e, int i) {
    if (lua_type(L, i) == LUA_TNUMBER) {
        auto number = static_cast<int32_t>(lua_tointeger(L, i));
        // When several names share a number, the first in the list is the answer.
        for (const PbEnumValue& v : e.values)
            if (v.number == number) return &v;
        return nullptr;
    }
    std::string_view name = CheckString(L, i, "enum name");
    int32_t number = 0;
    if (!e.NumberOf(name.data(), name.size(), number)) return nullptr;
    // The name is first turned into its number, so an alias finds the first value with that
    // number: with A = 1 listed before B = 1, asking for B gives A.
    for (const PbEnumValue& v : e.values)
        if (v.number == number) return &v;
    return nullptr;
}

const PbField* FindField(lua_State* L, const PbMessage& m, int i) {
    int index = -1;
    if (lua_type(L, i) == LUA_TNUMBER) {
        // A number with a fraction is read as 0, which is not a valid field number. Strings are
        // taken as field names, even when they look like numbers.
        index = m.FieldByNumber(static_cast<uint64_t>(lua_tointeger(L, i)));
    } else {
        std::string_view name = CheckString(L, i, "field name");
        index = m.FieldByText(name);
    }
    return index < 0 ? nullptr : &m.fields[static_cast<size_t>(index)];
}

int Field(lua_State* L, PbState& s) {
    std::string_view type = CheckString(L, 1, "type name");
    if (const PbMessage* m = s.schema.FindMessage(type)) {
        const PbField* f = FindField(L, *m, 2);
        if (f) return PushField(L, *m, *f);
    } else if (const PbEnum* e = s.schema.FindEnum(type)) {
        if (const PbEnumValue* v = FindEnumValue(L, *e, 2)) {
            lua_pushstring(L, s.schema.Name(v->name).c_str());
            lua_pushinteger(L, v->number);
            return 2;
        }
    }
    // Reached for an unknown type as well as for an unknown field or value.
    lua_pushnil(L);
    return 1;
}

int Fields(lua_State* L, PbState& s) {
    std::string_view type = CheckString(L, 1, "type name");
    lua_newtable(L);
    int rows = lua_gettop(L);
    if (const PbMessage* m = s.schema.FindMessage(type)) {
        for (const PbField& f : m->fields) {
            PushField(L, *m, f);
            AddRow(L, rows);
        }
    } else if (const PbEnum* e = s.schema.FindEnum(type)) {
        for (const PbEnumValue& v : e->values) {
            lua_pushstring(L, s.schema.Name(v.name).c_str());
            lua_pushinteger(L, v.number);
            AddRow(L, rows);
        }
    }
    // An unknown type gives an iterator without rows, so a loop over it simply does nothing.
    PushRowIterator(L);
    return 1;
}

int Enum(lua_State* L, PbState& s) {
    const PbEnum* e = s.schema.FindEnum(CheckString(L, 1, "enum type"));
    const PbEnumValue* v = e ? FindEnumValue(L, *e, 2) : nullptr;
    // Answers the opposite of what was asked with: a number gives the name, a name gives the
    // number. An unknown enum or value gives nil.
    if (!v) lua_pushnil(L);
    else if (lua_type(L, 2) == LUA_TNUMBER) lua_pushstring(L, s.schema.Name(v->name).c_str());
    else lua_pushinteger(L, v->number);
    return 1;
}

int Defaults(lua_State* L, PbState& s) {
    const PbMessage& type = CheckMessage(L, s, 1);
    // The stack height tells an explicit nil from a missing argument: a second argument of nil or
    // true clears, while false or none keeps the cached table.
    bool clear = lua_gettop(L) >= 2 && (lua_isnil(L, 2) || lua_toboolean(L, 2));
    RefreshDefaults(L, s);
    PbDecoder decoder(L, s.options, lua_upvalueindex(kNames), lua_upvalueindex(kDefaults), s.scratch);
    decoder.PushDefaults(type);
    // The table is already on the stack, so the caller still receives it; the next use of this
    // type's defaults builds a new one.
    if (clear) {
        lua_pushnil(L);
        lua_rawseti(L, lua_upvalueindex(kDefaults), type.id + 1);
    }
    return 1;
}

int Option(lua_State* L, PbState& s) {
    std::string_view name = CheckString(L, 1, "option");
    if (!s.options.Set(name)) throw PbError("pb.option: unknown option '" + std::string(name) + "'");
    // Makes the defaults tables stale, so the next decode or defaults call empties their cache.
    ++s.optionsEpoch;
    return 0;
}

int ToHex(lua_State* L, PbState&) {
    std::string_view bytes = CheckString(L, 1, "data");
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ' ';
        // char may be signed; without the cast a byte such as FF would give a negative index into
        // the digits.
        auto b = static_cast<unsigned char>(bytes[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

int FromHex(lua_State* L, PbState&) {
    std::string_view text = CheckString(L, 1, "hex text");
    std::string out;
    // Holds the first digit of a pair, or -1 while none is waiting. In 1F the 1 waits, then 1 * 16
    // + 15 gives 31. Separators leave it alone, so they may even stand between the two digits of a
    // byte.
    int high = -1;
    for (char c : text) {
        int v = platform::engine::HexDigitValue(c);
        if (v < 0) continue;  // separators
        if (high < 0) {
            high = v;
        } else {
            out += static_cast<char>(high * 16 + v);
            high = -1;
        }
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

// ---- protoc ----

class CollectParseErrors : public gp::io::ErrorCollector {
public:
    void AddError(int line, gp::io::ColumnNumber column, const std::string& message) override {
        if (text.empty()) text = std::to_string(line + 1) + ":" + std::to_string(column + 1) + ": " + message;
    }
    std::string text;
};

gp::FileDescriptorSet Compile(std::string_view source, const std::string& name,
                              gp::compiler::SourceLocationTable* locations = nullptr) {
    gp::io::ArrayInputStream input(source.data(), static_cast<int>(source.size()));
    CollectParseErrors errors;
    // The tokenizer and the parser report to the same collector, which is declared before them so
    // that it outlives both.
    gp::io::Tokenizer tokenizer(&input, &errors);
    gp::compiler::Parser parser;
    parser.RecordErrorsTo(&errors);
    if (locations) parser.RecordSourceLocationsTo(locations);
    gp::FileDescriptorSet set;
    gp::FileDescriptorProto* file = set.add_file();
    file->set_name(name);
    bool ok = false;
    {
        gp::LogSilencer quiet;  // the parser logs its warnings (a missing syntax line) itself
        ok = parser.Parse(&tokenizer, file);
    }
    // An error reported by the tokenizer counts even when the parser answers true; a failure
    // without any report gets a general text at 1:1.
    if (!ok || !errors.text.empty())
        throw PbError("protoc: " + name + ":" + (errors.text.empty() ? "1:1: syntax error" : errors.text));
    file->set_name(name);
    return set;
}

// protoc.f(text[, name]) and protoc:f(text[, name]) alike
int TextArgument(lua_State* L) { return lua_type(L, 1) == LUA_TTABLE ? 2 : 1; }

std::string NameArgument(lua_State* L, int first, PbState& s) {
    if (lua_type(L, first + 1) == LUA_TSTRING) return lua_tostring(L, first + 1);
    // The counter advances only when no name is given, so the unnamed texts become input1.proto,
    // input2.proto and so on.
    return "input" + std::to_string(++s.unnamed) + ".proto";
}

int ProtocCompile(lua_State* L, PbState& s) {
    int first = TextArgument(L);
    std::string_view text = CheckString(L, first, "proto text");
    std::string bytes;
    // The schema is left untouched; the result is a serialized descriptor set, the form pb.load
    // takes.
    Compile(text, NameArgument(L, first, s)).SerializeToString(&bytes);
    lua_pushlstring(L, bytes.data(), bytes.size());
    return 1;
}

int ProtocLoad(lua_State* L, PbState& s) {
    int first = TextArgument(L);
    std::string_view text = CheckString(L, first, "proto text");
    std::string name = NameArgument(L, first, s);
    gp::compiler::SourceLocationTable locations;
    gp::FileDescriptorSet set = Compile(text, name, &locations);
    // The location table is keyed by the addresses of the parsed protos inside set, so both must
    // stay alive until Load has returned.
    PbTextLocator locator(set.file(0), locations);
    LuaNames names(L);
    PbSchema::LoadResult r = s.schema.Load(set, names, &locator);
    // Raised as a Lua error, whereas pb.load returns its failure as values.
    if (!r.ok) throw PbError("protoc: " + r.error);
    lua_pushboolean(L, 1);
    return 1;
}

int ProtocNew(lua_State* L) {
    lua_newtable(L);
    lua_newtable(L);
    // Upvalue 1 is the protoc module table here, not the state, because this function is pushed
    // without AddFunction. The new object is an empty table that finds its functions through
    // __index; called with a colon they get the object first, which TextArgument steps over.
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    return 1;
}

// A new module table with the upvalues above it; answers the table's index.
int BeginModule(lua_State* L) {
    lua_newtable(L);
    int module = lua_gettop(L);
    PushUpvalues(L);
    return module;
}

}  // namespace

int OpenPbModule(lua_State* L) {
    int module = BeginModule(L);
    AddFunction<Load>(L, module, "load");
    AddFunction<Encode>(L, module, "encode");
    AddFunction<Decode>(L, module, "decode");
    AddFunction<Clear>(L, module, "clear");
    AddFunction<TypeInfo>(L, module, "type");
    AddFunction<Types>(L, module, "types");
    AddFunction<Field>(L, module, "field");
    AddFunction<Fields>(L, module, "fields");
    AddFunction<Enum>(L, module, "enum");
    AddFunction<Defaults>(L, module, "defaults");
    AddFunction<Option>(L, module, "option");
    AddFunction<ToHex>(L, module, "tohex");
    AddFunction<FromHex>(L, module, "fromhex");
    // Drops the four upvalues, which the closures now hold, and leaves the module table on top as
    // the result.
    lua_settop(L, module);
    return 1;
}

int OpenProtocModule(lua_State* L) {
    int module = BeginModule(L);
    AddFunction<ProtocCompile>(L, module, "compile");
    AddFunction<ProtocLoad>(L, module, "load");
    lua_settop(L, module);
    lua_pushvalue(L, module);
    // The module table is the one upvalue of this closure, which is what ProtocNew reads.
    lua_pushcclosure(L, ProtocNew, 1);
    lua_setfield(L, module, "new");
    return 1;
}

}  // namespace platform::script
