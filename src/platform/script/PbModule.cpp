#include "platform/script/PbModule.h"

#include <google/protobuf/compiler/parser.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/script/LuaCall.h"
#include "platform/script/LuaStack.h"

namespace platform::script {

namespace gp = google::protobuf;

namespace {

const char* const kPbStateKey = "kdv.pb";
constexpr int kMaxDepth = 100;  // nesting limit of tables and messages

// The descriptors loaded into one Lua state, and the decoding options.
struct PbState {
    std::unique_ptr<gp::DescriptorPool> pool = std::make_unique<gp::DescriptorPool>();
    std::unique_ptr<gp::DynamicMessageFactory> factory = std::make_unique<gp::DynamicMessageFactory>(pool.get());
    bool enumAsName = true;
    bool int64AsString = false;
    enum class Defaults { None, Values, Metatable } defaults = Defaults::None;
    std::vector<std::string> files;  // loaded file names, in load order (pb.types)
    int unnamed = 0;                 // texts loaded without a name

    void Clear() {
        factory.reset();
        pool = std::make_unique<gp::DescriptorPool>();
        factory = std::make_unique<gp::DynamicMessageFactory>(pool.get());
    }
};

int PbStateGc(lua_State* L) {
    static_cast<PbState*>(lua_touserdata(L, 1))->~PbState();
    return 0;
}

PbState& State(lua_State* L) {
    if (lua_getfield(L, LUA_REGISTRYINDEX, kPbStateKey) != LUA_TUSERDATA) {
        lua_pop(L, 1);
        void* mem = lua_newuserdatauv(L, sizeof(PbState), 0);
        new (mem) PbState();
        lua_newtable(L);
        lua_pushcfunction(L, PbStateGc);
        lua_setfield(L, -2, "__gc");
        lua_setmetatable(L, -2);
        lua_pushvalue(L, -1);
        lua_setfield(L, LUA_REGISTRYINDEX, kPbStateKey);
    }
    auto* s = static_cast<PbState*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return *s;
}

std::string TypeName(std::string name) {
    if (!name.empty() && name[0] == '.') name.erase(0, 1);
    return name;
}

const gp::Descriptor* FindMessage(PbState& s, const std::string& name) {
    const gp::Descriptor* d = s.pool->FindMessageTypeByName(TypeName(name));
    if (!d) throw BindError("pb: unknown message type '" + name + "'");
    return d;
}

std::string LuaString(lua_State* L, int i, const char* what) {
    if (lua_type(L, i) != LUA_TSTRING) throw BindError(std::string("pb: ") + what + " must be a string");
    size_t n = 0;
    const char* p = lua_tolstring(L, i, &n);
    return std::string(p, n);
}

// Loads the files of a descriptor set; files may come in any order (dependencies first or not).
// Answers the number of files it could not build (0 on success).
size_t LoadFiles(PbState& s, const gp::FileDescriptorSet& set) {
    std::vector<const gp::FileDescriptorProto*> pending;
    for (const auto& f : set.file())
        if (!s.pool->FindFileByName(f.name())) pending.push_back(&f);
    bool progress = true;
    while (!pending.empty() && progress) {
        progress = false;
        std::vector<const gp::FileDescriptorProto*> next;
        for (const auto* f : pending) {
            bool depsReady = true;
            for (const auto& dep : f->dependency())
                if (!s.pool->FindFileByName(dep)) depsReady = false;
            if (depsReady && s.pool->BuildFile(*f)) progress = true;
            else next.push_back(f);
        }
        pending.swap(next);
    }
    return pending.size();
}

// ---- Lua table -> message ----

void TableToMessage(lua_State* L, int index, gp::Message& msg, PbState& s, int depth);

[[noreturn]] void Mismatch(lua_State* L, int i, const gp::FieldDescriptor* f, const char* expected) {
    throw BindError("pb: field '" + f->full_name() + "': " + expected + " expected, got " + luaL_typename(L, i));
}

lua_Integer CheckInteger(lua_State* L, int i, const gp::FieldDescriptor* f) {
    int ok = 0;
    lua_Integer v = lua_tointegerx(L, i, &ok);
    if (!ok) Mismatch(L, i, f, "integer");
    return v;
}

lua_Number CheckNumber(lua_State* L, int i, const gp::FieldDescriptor* f) {
    if (lua_type(L, i) != LUA_TNUMBER) Mismatch(L, i, f, "number");
    return lua_tonumber(L, i);
}

int EnumValue(lua_State* L, int i, const gp::FieldDescriptor* f) {
    if (lua_type(L, i) == LUA_TSTRING) {
        const gp::EnumValueDescriptor* v = f->enum_type()->FindValueByName(lua_tostring(L, i));
        if (!v) throw BindError("pb: field '" + f->full_name() + "': unknown enum name '" + lua_tostring(L, i) + "'");
        return v->number();
    }
    return static_cast<int>(CheckInteger(L, i, f));
}

void SetScalar(lua_State* L, int i, gp::Message& msg, const gp::FieldDescriptor* f, PbState& s, int depth) {
    const gp::Reflection* r = msg.GetReflection();
    bool rep = f->is_repeated();
    using CT = gp::FieldDescriptor::CppType;
    switch (f->cpp_type()) {
        case CT::CPPTYPE_INT32: {
            auto v = static_cast<int32_t>(CheckInteger(L, i, f));
            rep ? r->AddInt32(&msg, f, v) : r->SetInt32(&msg, f, v);
            break;
        }
        case CT::CPPTYPE_INT64: {
            int64_t v = 0;
            if (lua_type(L, i) == LUA_TSTRING) {
                try { v = std::stoll(lua_tostring(L, i)); } catch (...) { Mismatch(L, i, f, "integer"); }
            } else {
                v = CheckInteger(L, i, f);
            }
            rep ? r->AddInt64(&msg, f, v) : r->SetInt64(&msg, f, v);
            break;
        }
        case CT::CPPTYPE_UINT32: {
            auto v = static_cast<uint32_t>(CheckInteger(L, i, f));
            rep ? r->AddUInt32(&msg, f, v) : r->SetUInt32(&msg, f, v);
            break;
        }
        case CT::CPPTYPE_UINT64: {
            uint64_t v = 0;
            if (lua_type(L, i) == LUA_TSTRING) {
                try { v = std::stoull(lua_tostring(L, i)); } catch (...) { Mismatch(L, i, f, "integer"); }
            } else {
                v = static_cast<uint64_t>(CheckInteger(L, i, f));
            }
            rep ? r->AddUInt64(&msg, f, v) : r->SetUInt64(&msg, f, v);
            break;
        }
        case CT::CPPTYPE_DOUBLE: {
            double v = CheckNumber(L, i, f);
            rep ? r->AddDouble(&msg, f, v) : r->SetDouble(&msg, f, v);
            break;
        }
        case CT::CPPTYPE_FLOAT: {
            auto v = static_cast<float>(CheckNumber(L, i, f));
            rep ? r->AddFloat(&msg, f, v) : r->SetFloat(&msg, f, v);
            break;
        }
        case CT::CPPTYPE_BOOL: {
            if (lua_type(L, i) != LUA_TBOOLEAN) Mismatch(L, i, f, "boolean");
            bool v = lua_toboolean(L, i);
            rep ? r->AddBool(&msg, f, v) : r->SetBool(&msg, f, v);
            break;
        }
        case CT::CPPTYPE_ENUM: {
            int v = EnumValue(L, i, f);
            rep ? r->AddEnumValue(&msg, f, v) : r->SetEnumValue(&msg, f, v);
            break;
        }
        case CT::CPPTYPE_STRING: {
            if (lua_type(L, i) != LUA_TSTRING) Mismatch(L, i, f, "string");
            size_t n = 0;
            const char* p = lua_tolstring(L, i, &n);
            std::string v(p, n);
            rep ? r->AddString(&msg, f, std::move(v)) : r->SetString(&msg, f, std::move(v));
            break;
        }
        case CT::CPPTYPE_MESSAGE: {
            if (lua_type(L, i) != LUA_TTABLE) Mismatch(L, i, f, "table");
            gp::Message* sub = rep ? r->AddMessage(&msg, f, s.factory.get()) : r->MutableMessage(&msg, f, s.factory.get());
            TableToMessage(L, i, *sub, s, depth + 1);
            break;
        }
    }
}

void SetMapField(lua_State* L, int i, gp::Message& msg, const gp::FieldDescriptor* f, PbState& s, int depth) {
    const gp::Descriptor* entry = f->message_type();
    const gp::FieldDescriptor* kf = entry->map_key();
    const gp::FieldDescriptor* vf = entry->map_value();
    int t = lua_absindex(L, i);
    lua_pushnil(L);
    while (lua_next(L, t)) {
        gp::Message* e = msg.GetReflection()->AddMessage(&msg, f, s.factory.get());
        SetScalar(L, -2, *e, kf, s, depth + 1);
        SetScalar(L, -1, *e, vf, s, depth + 1);
        lua_pop(L, 1);
    }
}

void TableToMessage(lua_State* L, int index, gp::Message& msg, PbState& s, int depth) {
    if (depth > kMaxDepth) throw BindError("pb: table nested too deeply (a cycle?)");
    if (!lua_checkstack(L, 8)) throw BindError("pb: Lua stack exhausted");
    const gp::Descriptor* d = msg.GetDescriptor();
    int t = lua_absindex(L, index);
    lua_pushnil(L);
    while (lua_next(L, t)) {
        if (lua_type(L, -2) == LUA_TSTRING) {
            const gp::FieldDescriptor* f = d->FindFieldByName(lua_tostring(L, -2));
            if (f) {
                if (f->is_map()) {
                    if (lua_type(L, -1) != LUA_TTABLE) Mismatch(L, -1, f, "table");
                    SetMapField(L, -1, msg, f, s, depth);
                } else if (f->is_repeated()) {
                    if (lua_type(L, -1) != LUA_TTABLE) Mismatch(L, -1, f, "table");
                    lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, -1));
                    for (lua_Integer k = 1; k <= n; ++k) {
                        lua_rawgeti(L, -1, k);
                        SetScalar(L, -1, msg, f, s, depth);
                        lua_pop(L, 1);
                    }
                } else {
                    SetScalar(L, -1, msg, f, s, depth);
                }
            }
        }
        lua_pop(L, 1);
    }
}

// ---- message -> Lua table ----

void MessageToTable(lua_State* L, const gp::Message& msg, PbState& s, int depth);

void PushInt64(lua_State* L, int64_t v, PbState& s) {
    if (s.int64AsString) lua_pushstring(L, std::to_string(v).c_str());
    else lua_pushinteger(L, static_cast<lua_Integer>(v));
}

void PushEnum(lua_State* L, const gp::EnumDescriptor* type, int number, PbState& s) {
    const gp::EnumValueDescriptor* v = s.enumAsName ? type->FindValueByNumber(number) : nullptr;
    if (v) lua_pushstring(L, v->name().c_str());
    else lua_pushinteger(L, number);
}

void PushValue(lua_State* L, const gp::Message& msg, const gp::FieldDescriptor* f, int k, PbState& s, int depth) {
    const gp::Reflection* r = msg.GetReflection();
    bool rep = k >= 0;
    using CT = gp::FieldDescriptor::CppType;
    switch (f->cpp_type()) {
        case CT::CPPTYPE_INT32: lua_pushinteger(L, rep ? r->GetRepeatedInt32(msg, f, k) : r->GetInt32(msg, f)); break;
        case CT::CPPTYPE_INT64: PushInt64(L, rep ? r->GetRepeatedInt64(msg, f, k) : r->GetInt64(msg, f), s); break;
        case CT::CPPTYPE_UINT32: lua_pushinteger(L, rep ? r->GetRepeatedUInt32(msg, f, k) : r->GetUInt32(msg, f)); break;
        case CT::CPPTYPE_UINT64:
            PushInt64(L, static_cast<int64_t>(rep ? r->GetRepeatedUInt64(msg, f, k) : r->GetUInt64(msg, f)), s);
            break;
        case CT::CPPTYPE_DOUBLE: lua_pushnumber(L, rep ? r->GetRepeatedDouble(msg, f, k) : r->GetDouble(msg, f)); break;
        case CT::CPPTYPE_FLOAT: lua_pushnumber(L, rep ? r->GetRepeatedFloat(msg, f, k) : r->GetFloat(msg, f)); break;
        case CT::CPPTYPE_BOOL: lua_pushboolean(L, rep ? r->GetRepeatedBool(msg, f, k) : r->GetBool(msg, f)); break;
        case CT::CPPTYPE_ENUM:
            PushEnum(L, f->enum_type(), rep ? r->GetRepeatedEnumValue(msg, f, k) : r->GetEnumValue(msg, f), s);
            break;
        case CT::CPPTYPE_STRING: {
            std::string v = rep ? r->GetRepeatedString(msg, f, k) : r->GetString(msg, f);
            lua_pushlstring(L, v.data(), v.size());
            break;
        }
        case CT::CPPTYPE_MESSAGE:
            MessageToTable(L, rep ? r->GetRepeatedMessage(msg, f, k) : r->GetMessage(msg, f), s, depth + 1);
            break;
    }
}

void MessageToTable(lua_State* L, const gp::Message& msg, PbState& s, int depth) {
    if (depth > kMaxDepth) throw BindError("pb: message nested too deeply");
    if (!lua_checkstack(L, 8)) throw BindError("pb: Lua stack exhausted");
    lua_newtable(L);
    const gp::Reflection* r = msg.GetReflection();
    const gp::Descriptor* d = msg.GetDescriptor();
    for (int i = 0; i < d->field_count(); ++i) {
        const gp::FieldDescriptor* f = d->field(i);
        if (f->is_map()) {
            lua_newtable(L);
            for (int k = 0; k < r->FieldSize(msg, f); ++k) {
                const gp::Message& e = r->GetRepeatedMessage(msg, f, k);
                PushValue(L, e, f->message_type()->map_key(), -1, s, depth + 1);
                PushValue(L, e, f->message_type()->map_value(), -1, s, depth + 1);
                lua_rawset(L, -3);
            }
            lua_setfield(L, -2, f->name().c_str());
        } else if (f->is_repeated()) {
            int n = r->FieldSize(msg, f);
            if (n == 0 && s.defaults == PbState::Defaults::None) continue;
            lua_createtable(L, n, 0);
            for (int k = 0; k < n; ++k) {
                PushValue(L, msg, f, k, s, depth);
                lua_rawseti(L, -2, k + 1);
            }
            lua_setfield(L, -2, f->name().c_str());
        } else {
            bool present = r->HasField(msg, f);
            if (!present && (s.defaults != PbState::Defaults::Values || f->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE))
                continue;
            PushValue(L, msg, f, -1, s, depth);
            lua_setfield(L, -2, f->name().c_str());
        }
    }
}

// The default values of a message's scalar fields, as a table.
void PushDefaults(lua_State* L, const gp::Descriptor* d, PbState& s) {
    std::unique_ptr<gp::Message> empty(s.factory->GetPrototype(d)->New());
    lua_newtable(L);
    for (int i = 0; i < d->field_count(); ++i) {
        const gp::FieldDescriptor* f = d->field(i);
        if (f->is_repeated() || f->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) continue;
        PushValue(L, *empty, f, -1, s, 0);
        lua_setfield(L, -2, f->name().c_str());
    }
}

// ---- module functions ----

int Load(lua_State* L, PbState& s) {
    std::string bytes = LuaString(L, 1, "descriptor set");
    gp::FileDescriptorSet set;
    if (!set.ParseFromString(bytes)) {
        lua_pushboolean(L, false);
        lua_pushinteger(L, static_cast<lua_Integer>(bytes.size()));
        return 2;
    }
    size_t failed = LoadFiles(s, set);
    if (failed) {
        lua_pushboolean(L, false);
        lua_pushinteger(L, static_cast<lua_Integer>(set.file_size() - failed));
        return 2;
    }
    lua_pushboolean(L, true);
    return 1;
}

int Encode(lua_State* L, PbState& s) {
    const gp::Descriptor* d = FindMessage(s, LuaString(L, 1, "type name"));
    if (lua_type(L, 2) != LUA_TTABLE) throw BindError("pb.encode: table expected");
    std::unique_ptr<gp::Message> msg(s.factory->GetPrototype(d)->New());
    TableToMessage(L, 2, *msg, s, 0);
    std::string out;
    if (!msg->SerializePartialToString(&out)) throw BindError("pb.encode: cannot encode " + d->full_name());
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

void ApplyDefaultMetatable(lua_State* L, const gp::Descriptor* d, PbState& s) {
    if (s.defaults != PbState::Defaults::Metatable) return;
    lua_newtable(L);
    PushDefaults(L, d, s);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
}

int Decode(lua_State* L, PbState& s) {
    const gp::Descriptor* d = FindMessage(s, LuaString(L, 1, "type name"));
    std::string bytes = lua_isnoneornil(L, 2) ? std::string() : LuaString(L, 2, "data");
    std::unique_ptr<gp::Message> msg(s.factory->GetPrototype(d)->New());
    if (!msg->ParsePartialFromString(bytes)) throw BindError("pb.decode: invalid data for " + d->full_name());
    MessageToTable(L, *msg, s, 0);
    ApplyDefaultMetatable(L, d, s);
    if (lua_type(L, 3) == LUA_TTABLE) {
        int fresh = lua_gettop(L);
        lua_pushnil(L);
        while (lua_next(L, fresh)) {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, 3);
        }
        lua_settop(L, 3);
    }
    return 1;
}

int TypeInfo(lua_State* L, PbState& s) {
    std::string name = TypeName(LuaString(L, 1, "type name"));
    if (const gp::Descriptor* d = s.pool->FindMessageTypeByName(name)) {
        lua_pushstring(L, ("." + d->full_name()).c_str());
        lua_pushstring(L, d->name().c_str());
        lua_pushstring(L, d->options().map_entry() ? "map" : "message");
        return 3;
    }
    if (const gp::EnumDescriptor* e = s.pool->FindEnumTypeByName(name)) {
        lua_pushstring(L, ("." + e->full_name()).c_str());
        lua_pushstring(L, e->name().c_str());
        lua_pushstring(L, "enum");
        return 3;
    }
    lua_pushnil(L);
    return 1;
}

const char* LabelOf(const gp::FieldDescriptor* f) {
    if (f->is_packed()) return "packed";
    if (f->is_repeated()) return "repeated";
    if (f->is_required()) return "required";
    return "optional";
}

std::string FieldTypeName(const gp::FieldDescriptor* f) {
    if (f->message_type()) return "." + f->message_type()->full_name();
    if (f->enum_type()) return "." + f->enum_type()->full_name();
    return f->type_name();
}

int PushField(lua_State* L, const gp::FieldDescriptor* f, PbState& s) {
    lua_pushstring(L, f->name().c_str());
    lua_pushinteger(L, f->number());
    lua_pushstring(L, FieldTypeName(f).c_str());
    if (f->has_default_value()) {
        std::unique_ptr<gp::Message> empty(s.factory->GetPrototype(f->containing_type())->New());
        PushValue(L, *empty, f, -1, s, 0);
    } else {
        lua_pushnil(L);
    }
    lua_pushstring(L, LabelOf(f));
    if (const gp::OneofDescriptor* o = f->containing_oneof()) {
        lua_pushstring(L, o->name().c_str());
        lua_pushinteger(L, o->index());
    } else {
        lua_pushnil(L);
        lua_pushnil(L);
    }
    return 7;
}

const gp::FieldDescriptor* FindField(const gp::Descriptor* d, lua_State* L, int i) {
    if (lua_type(L, i) == LUA_TNUMBER) return d->FindFieldByNumber(static_cast<int>(lua_tointeger(L, i)));
    return d->FindFieldByName(LuaString(L, i, "field name"));
}

int Field(lua_State* L, PbState& s) {
    const gp::Descriptor* d = s.pool->FindMessageTypeByName(TypeName(LuaString(L, 1, "type name")));
    const gp::FieldDescriptor* f = d ? FindField(d, L, 2) : nullptr;
    if (!f) {
        lua_pushnil(L);
        return 1;
    }
    return PushField(L, f, s);
}

// An iterator over a prepared array of rows: each call answers the next row's values.
int RowIterator(lua_State* L) {
    lua_Integer i = lua_tointeger(L, lua_upvalueindex(2)) + 1;
    lua_pushinteger(L, i);
    lua_replace(L, lua_upvalueindex(2));
    if (lua_rawgeti(L, lua_upvalueindex(1), i) != LUA_TTABLE) return 0;
    int row = lua_gettop(L);
    lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, row));
    for (lua_Integer k = 1; k <= n; ++k) lua_rawgeti(L, row, k);
    return static_cast<int>(n);
}

void PushRowIterator(lua_State* L) {  // rows table on top
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, RowIterator, 2);
}

void AddRow(lua_State* L, int rows, int firstValue) {
    int top = lua_gettop(L);
    lua_createtable(L, top - firstValue + 1, 0);
    for (int k = firstValue; k <= top; ++k) {
        lua_pushvalue(L, k);
        lua_rawseti(L, -2, k - firstValue + 1);
    }
    lua_rawseti(L, rows, static_cast<lua_Integer>(lua_rawlen(L, rows)) + 1);
    lua_settop(L, firstValue - 1);
}

int Fields(lua_State* L, PbState& s) {
    const gp::Descriptor* d = s.pool->FindMessageTypeByName(TypeName(LuaString(L, 1, "type name")));
    lua_newtable(L);
    int rows = lua_gettop(L);
    for (int i = 0; d && i < d->field_count(); ++i) {
        PushField(L, d->field(i), s);
        AddRow(L, rows, rows + 1);
    }
    PushRowIterator(L);
    return 1;
}

void CollectTypes(lua_State* L, int rows, const gp::Descriptor* d) {
    lua_pushstring(L, ("." + d->full_name()).c_str());
    lua_pushstring(L, d->name().c_str());
    lua_pushstring(L, d->options().map_entry() ? "map" : "message");
    AddRow(L, rows, rows + 1);
    for (int i = 0; i < d->enum_type_count(); ++i) {
        lua_pushstring(L, ("." + d->enum_type(i)->full_name()).c_str());
        lua_pushstring(L, d->enum_type(i)->name().c_str());
        lua_pushstring(L, "enum");
        AddRow(L, rows, rows + 1);
    }
    for (int i = 0; i < d->nested_type_count(); ++i) CollectTypes(L, rows, d->nested_type(i));
}

int Types(lua_State* L, PbState& s, const std::vector<std::string>& files) {
    lua_newtable(L);
    int rows = lua_gettop(L);
    for (const auto& name : files) {
        const gp::FileDescriptor* file = s.pool->FindFileByName(name);
        if (!file) continue;
        for (int i = 0; i < file->message_type_count(); ++i) CollectTypes(L, rows, file->message_type(i));
        for (int i = 0; i < file->enum_type_count(); ++i) {
            lua_pushstring(L, ("." + file->enum_type(i)->full_name()).c_str());
            lua_pushstring(L, file->enum_type(i)->name().c_str());
            lua_pushstring(L, "enum");
            AddRow(L, rows, rows + 1);
        }
    }
    PushRowIterator(L);
    return 1;
}

int Enum(lua_State* L, PbState& s) {
    const gp::EnumDescriptor* e = s.pool->FindEnumTypeByName(TypeName(LuaString(L, 1, "enum type")));
    if (!e) {
        lua_pushnil(L);
        return 1;
    }
    if (lua_type(L, 2) == LUA_TNUMBER) {
        const gp::EnumValueDescriptor* v = e->FindValueByNumber(static_cast<int>(lua_tointeger(L, 2)));
        if (v) lua_pushstring(L, v->name().c_str()); else lua_pushnil(L);
    } else {
        const gp::EnumValueDescriptor* v = e->FindValueByName(LuaString(L, 2, "enum name"));
        if (v) lua_pushinteger(L, v->number()); else lua_pushnil(L);
    }
    return 1;
}

int Defaults(lua_State* L, PbState& s) {
    const gp::Descriptor* d = FindMessage(s, LuaString(L, 1, "type name"));
    PushDefaults(L, d, s);
    return 1;
}

int Option(lua_State* L, PbState& s) {
    std::string o = LuaString(L, 1, "option");
    if (o == "enum_as_name") s.enumAsName = true;
    else if (o == "enum_as_value") s.enumAsName = false;
    else if (o == "int64_as_number") s.int64AsString = false;
    else if (o == "int64_as_string") s.int64AsString = true;
    else if (o == "no_default_values") s.defaults = PbState::Defaults::None;
    else if (o == "use_default_values") s.defaults = PbState::Defaults::Values;
    else if (o == "use_default_metatable") s.defaults = PbState::Defaults::Metatable;
    else throw BindError("pb.option: unknown option '" + o + "'");
    return 0;
}

int ToHex(lua_State* L) {
    std::string bytes = LuaString(L, 1, "data");
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ' ';
        auto b = static_cast<unsigned char>(bytes[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int FromHex(lua_State* L) {
    std::string text = LuaString(L, 1, "hex text");
    std::string out;
    int high = -1;
    for (char c : text) {
        int v = HexValue(c);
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

std::vector<std::string>& LoadedFiles(lua_State* L) { return State(L).files; }

void RememberFiles(lua_State* L, const gp::FileDescriptorSet& set) {
    auto& files = LoadedFiles(L);
    for (const auto& f : set.file())
        if (std::find(files.begin(), files.end(), f.name()) == files.end()) files.push_back(f.name());
}

template <class F>
void AddFunction(lua_State* L, const char* name, F fn) {
    detail::PushClosure(L, std::move(fn));
    lua_setfield(L, -2, name);
}

// ---- protoc ----

class CollectErrors : public gp::io::ErrorCollector {
public:
    void AddError(int line, gp::io::ColumnNumber column, const std::string& message) override {
        if (text.empty()) text = "line " + std::to_string(line + 1) + ":" + std::to_string(column + 1) + ": " + message;
    }
    std::string text;
};

gp::FileDescriptorSet Compile(const std::string& source, const std::string& name) {
    gp::io::ArrayInputStream input(source.data(), static_cast<int>(source.size()));
    CollectErrors errors;
    gp::io::Tokenizer tokenizer(&input, &errors);
    gp::compiler::Parser parser;
    parser.RecordErrorsTo(&errors);
    gp::FileDescriptorSet set;
    gp::FileDescriptorProto* file = set.add_file();
    if (!parser.Parse(&tokenizer, file) || !errors.text.empty())
        throw BindError("protoc: " + name + ": " + (errors.text.empty() ? "syntax error" : errors.text));
    file->set_name(name);
    return set;
}

}  // namespace

int OpenPbModule(lua_State* L) {
    State(L);
    lua_newtable(L);
    AddFunction(L, "load", [](lua_State* S) {
        PbState& s = State(S);
        int n = Load(S, s);
        if (n == 1) {
            gp::FileDescriptorSet set;
            set.ParseFromString(LuaString(S, 1, "descriptor set"));
            RememberFiles(S, set);
        }
        return n;
    });
    AddFunction(L, "encode", [](lua_State* S) { return Encode(S, State(S)); });
    AddFunction(L, "decode", [](lua_State* S) { return Decode(S, State(S)); });
    AddFunction(L, "clear", [](lua_State* S) {
        State(S).Clear();
        LoadedFiles(S).clear();
        return 0;
    });
    AddFunction(L, "type", [](lua_State* S) { return TypeInfo(S, State(S)); });
    AddFunction(L, "types", [](lua_State* S) { return Types(S, State(S), LoadedFiles(S)); });
    AddFunction(L, "field", [](lua_State* S) { return Field(S, State(S)); });
    AddFunction(L, "fields", [](lua_State* S) { return Fields(S, State(S)); });
    AddFunction(L, "enum", [](lua_State* S) { return Enum(S, State(S)); });
    AddFunction(L, "defaults", [](lua_State* S) { return Defaults(S, State(S)); });
    AddFunction(L, "option", [](lua_State* S) { return Option(S, State(S)); });
    AddFunction(L, "tohex", ToHex);
    AddFunction(L, "fromhex", FromHex);
    return 1;
}

int OpenProtocModule(lua_State* L) {
    lua_newtable(L);
    int module = lua_gettop(L);
    // protoc:compile(text[, name]) -> descriptor set bytes
    AddFunction(L, "compile", [](lua_State* S) {
        int first = lua_type(S, 1) == LUA_TTABLE ? 2 : 1;
        std::string name = lua_type(S, first + 1) == LUA_TSTRING ? lua_tostring(S, first + 1) : "<input>";
        std::string bytes;
        Compile(LuaString(S, first, "proto text"), name).SerializeToString(&bytes);
        lua_pushlstring(S, bytes.data(), bytes.size());
        return 1;
    });
    // protoc:load(text[, name]) -> true, or an error
    AddFunction(L, "load", [](lua_State* S) {
        int first = lua_type(S, 1) == LUA_TTABLE ? 2 : 1;
        PbState& s = State(S);
        std::string name = lua_type(S, first + 1) == LUA_TSTRING ? lua_tostring(S, first + 1)
                                                                 : "input" + std::to_string(++s.unnamed) + ".proto";
        gp::FileDescriptorSet set = Compile(LuaString(S, first, "proto text"), name);
        if (const gp::FileDescriptor* old = s.pool->FindFileByName(name)) {
            (void)old;
            throw BindError("protoc: a file named '" + name + "' is already loaded");
        }
        if (LoadFiles(s, set) != 0) throw BindError("protoc: " + name + ": cannot build (unknown type or import?)");
        RememberFiles(S, set);
        lua_pushboolean(S, true);
        return 1;
    });
    // protoc.new() -> an object with the same methods
    lua_pushvalue(L, module);
    lua_pushcclosure(L, [](lua_State* S) -> int {
        lua_newtable(S);
        lua_newtable(S);
        lua_pushvalue(S, lua_upvalueindex(1));
        lua_setfield(S, -2, "__index");
        lua_setmetatable(S, -2);
        return 1;
    }, 1);
    lua_setfield(L, module, "new");
    return 1;
}

}  // namespace platform::script
