/*
 * Hosts a Lua state in which scripts call C++ functions and use C++ objects, and carries errors
 * across the border in both directions. Functions live in userdata behind Trampoline; objects live
 * in Box userdata, cached weakly by identity and given the metatable of their class. Binding calls
 * fill per-class registry tables, and MemberAdded or RefreshLookups then brings the affected
 * metatables up to date, so that ObjectIndex can answer from one flattened table. The state's
 * extra space leads back to its ScriptEnv and must be set before any binding runs. Binding sets
 * and live environments are shared by the whole process under one mutex.
 */
#include "platform/script/ScriptEnv.h"

#include <cstring>
#include <mutex>
#include <vector>

// From the system LuaSocket static library (its header needs headers the package leaves out).
extern "C" int luaopen_socket_core(lua_State* L);

#include "platform/script/BuiltinSources.h"
#include "platform/script/HotPatch.h"
#include "platform/script/PbModule.h"

namespace platform::script {

namespace {

const char* const kClosureMeta = "kdv.closure";
// Registry key of the weak table that maps an object's identity to its userdata.
const char* const kObjectsKey = "kdv.objects";
// Registry slot through which Traceback hands the stack trace to ProtectedCallWith.
const char* const kTraceKey = "kdv.trace";
const char* const kMembersKey = "__kdvmembers";  // in a class's metatable: its flattened members

// Guards both the binding sets and the list of live environments. Being function-local, the
// statics are built on first use, so static initialisers elsewhere can register sets in any order.
std::mutex& BindingSetsMutex() {
    static std::mutex m;
    return m;
}
std::vector<ScriptEnv::BindingSet>& BindingSets() {
    static std::vector<ScriptEnv::BindingSet> sets;
    return sets;
}
std::vector<ScriptEnv*>& LiveEnvs() {
    static std::vector<ScriptEnv*> envs;
    return envs;
}

using HostFn = std::function<int(lua_State*)>;

// Runs a host closure's body (upvalue 1 of the closure: its storage; upvalue 2: its name for
// argument errors, "" when unnamed; `name` null reads it from the running closure). Answers the
// number of results, or -1 with the error message pushed, to be raised once the exception is gone.
int RunHost(lua_State* L, detail::ClosureHeader* header, const char* name) {
    int results = -1;
    {
        try {
            results = header->call(L, detail::PayloadOf(header));
        } catch (const ArgError& e) {
            // Upvalue 2 is the name only while Trampoline is the running function. Under
            // RunGetterInPlace it would be the methods table of ObjectIndex, which is why that
            // caller passes a name, even an empty one.
            if (!name) name = lua_tostring(L, lua_upvalueindex(2));
            if (name && *name)
                lua_pushfstring(L, "bad argument #%d to '%s' (%s expected, got %s)", e.index(), name,
                                e.expected().c_str(), e.got().c_str());
            else lua_pushstring(L, e.what());
        } catch (const LuaError& e) {
            lua_pushstring(L, e.message().c_str());
        } catch (const std::exception& e) {
            lua_pushstring(L, e.what());
        } catch (...) {
            lua_pushstring(L, "host function failed");
        }
    }
    return results;
}

// Holds no object with a destructor, so the jump made by lua_error skips no cleanup.
int Trampoline(lua_State* L) {
    int results = RunHost(L, static_cast<detail::ClosureHeader*>(lua_touserdata(L, lua_upvalueindex(1))), nullptr);
    if (results < 0) return lua_error(L);
    return results;
}

int ClosureGc(lua_State* L) {
    auto* header = static_cast<detail::ClosureHeader*>(lua_touserdata(L, 1));
    // `destroy` may be null, in which case the payload is dropped without further work.
    if (header->destroy) header->destroy(detail::PayloadOf(header));
    return 0;
}

// Runs as the message handler, while the failed frames still stand; once lua_pcall returns they
// are unwound. The trace goes to the registry and the message stays the error value.
int Traceback(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    // An error object that is no string is turned into text, through its __tostring if it has one.
    if (!msg) msg = luaL_tolstring(L, 1, nullptr);
    // Level 1 leaves this handler itself out of the trace.
    luaL_traceback(L, L, nullptr, 1);
    lua_setfield(L, LUA_REGISTRYINDEX, kTraceKey);
    lua_pushstring(L, msg);
    return 1;
}

// Strict: a class is not its own base, and a null `derived` has none.
bool IsBaseOf(const ClassInfo* base, const ClassInfo* derived) {
    for (const ClassInfo* c = derived ? derived->base : nullptr; c; c = c->base)
        if (c == base) return true;
    return false;
}

int ObjectGc(lua_State* L) {
    // Lua frees the memory itself, so only the destructor is run, the counterpart of the placement
    // new in PushObject.
    if (Box* box = detail::ToBox(L, 1)) box->~Box();
    return 0;
}

int ObjectEq(lua_State* L) {
    Box* a = detail::ToBox(L, 1);
    Box* b = detail::ToBox(L, 2);
    if (!a || !b) {
        lua_pushboolean(L, false);
        return 1;
    }
    bool aliveA = a->Alive(), aliveB = b->Alive();
    // Two destroyed objects are equal whatever they once were, as two nils would be; a destroyed
    // and a living one never are.
    lua_pushboolean(L, (!aliveA && !aliveB) || (aliveA && aliveB && a->ptr == b->ptr));
    return 1;
}

int ObjectToString(lua_State* L) {
    Box* box = detail::ToBox(L, 1);
    const char* name = box && box->cls ? box->cls->name.c_str() : "object";
    if (box && box->Alive()) lua_pushfstring(L, "%s: %p", name, box->ptr);
    else lua_pushfstring(L, "%s: destroyed", name);
    return 1;
}

// Finds `key` in the class chain's table of the given kind; leaves the value pushed.
bool LookupChain(lua_State* L, const ClassInfo* cls, int ClassInfo::*which, int key) {
    // `key` has to be an absolute index, because the pushes here shift relative ones. A miss
    // leaves the stack as it was.
    for (const ClassInfo* c = cls; c; c = c->base) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, c->*which);
        lua_pushvalue(L, key);
        if (lua_rawget(L, -2) != LUA_TNIL) {
            lua_remove(L, -2);
            return true;
        }
        lua_pop(L, 2);
    }
    return false;
}

// What a class with properties answers for the key at `key` (pushed, nil for none), as the chain
// of tables would: the first method up the class chain, else the first getter. Our own getters go
// in as their storage, to be run in place; a method that is no function and a getter that is not
// ours, wrapped in a table under "method" or "getter".
void PushMember(lua_State* L, const ClassInfo& cls, int key) {
    // Made absolute before the first push, which would otherwise move a relative index to another
    // slot.
    key = lua_absindex(L, key);
    for (const ClassInfo* c = &cls; c; c = c->base) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, c->methodsRef);
        lua_pushvalue(L, key);
        // Raw, because the methods table has a metatable leading to the base; the loop itself
        // walks the chain.
        const int kind = lua_rawget(L, -2);
        lua_remove(L, -2);
        if (kind == LUA_TFUNCTION) return;
        if (kind != LUA_TNIL) {
            // The wrapping keeps the Lua types of the members table distinct for ObjectIndex: a
            // function is a method, a userdata is getter storage, a table is a wrapper. A method
            // that is itself a table or userdata would otherwise be mistaken for one of the
            // others.
            lua_createtable(L, 0, 1);
            lua_insert(L, -2);
            lua_setfield(L, -2, "method");
            return;
        }
        lua_pop(L, 1);
    }
    // Reached only when no class in the chain has a method of that name, so a base's method "size"
    // wins over a getter "size" of the derived class.
    for (const ClassInfo* c = &cls; c; c = c->base) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, c->gettersRef);
        lua_pushvalue(L, key);
        const int kind = lua_rawget(L, -2);
        lua_remove(L, -2);
        if (kind == LUA_TNIL) {
            lua_pop(L, 1);
            continue;
        }
        // The closure is replaced by its upvalue 1, the storage, so that the getter can later run
        // without a Lua call.
        if (lua_tocfunction(L, -1) == Trampoline) {
            lua_getupvalue(L, -1, 1);
            lua_remove(L, -2);
        } else {
            lua_createtable(L, 0, 1);
            lua_insert(L, -2);
            lua_setfield(L, -2, "getter");
        }
        return;
    }
    lua_pushnil(L);
}

// Pushes the flattened members table of a class with properties: every key of its chain's
// methods and getters tables, each answered as PushMember does.
void PushMembers(lua_State* L, const ClassInfo& cls) {
    lua_newtable(L);
    const int members = lua_gettop(L);
    for (const ClassInfo* c = &cls; c; c = c->base) {
        // A key present in several tables is simply worked out again; PushMember starts from `cls`
        // each time, so the result is the same.
        for (int table : {c->methodsRef, c->gettersRef}) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, table);
            lua_pushnil(L);
            while (lua_next(L, -2)) {
                lua_pop(L, 1);
                const int key = lua_gettop(L);
                // The copy is consumed by lua_rawset, while the original key stays on top for the
                // next lua_next.
                lua_pushvalue(L, key);
                PushMember(L, cls, key);
                lua_rawset(L, members);
            }
            lua_pop(L, 1);
        }
    }
}

// Runs one of our getters (its storage on top) on a frame that holds only the object, as a call
// would, without the call. The storage and its name stay referenced by the members table.
int RunGetterInPlace(lua_State* L) {
    // Header and name are fetched before lua_settop drops them from the stack.
    auto* header = static_cast<detail::ClosureHeader*>(lua_touserdata(L, -1));
    lua_getiuservalue(L, -1, 1);
    const char* name = lua_tostring(L, -1);
    lua_settop(L, 1);
    const int results = RunHost(L, header, name ? name : "");
    if (results < 0) return lua_error(L);
    // A getter without results still has to supply the single value returned below.
    if (results == 0) lua_pushnil(L);
    lua_settop(L, 2);
    return 1;
}

// __index of the classes with properties or an indexer; upvalue 1: the class's members table,
// upvalue 2: its methods table (chained to the bases'). Methods come first, as for the classes
// that look them up through the plain table: a method of a destroyed object is found, and calling
// it raises "attempt to use a destroyed X". A key the members table misses is looked up in the
// class chain's tables themselves, for what binding code wrote into them directly.
int ObjectIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    const int kind = lua_rawget(L, lua_upvalueindex(1));
    // Answered before the box is looked at, which is what lets a method of a destroyed object be
    // found.
    if (kind == LUA_TFUNCTION) return 1;
    Box* box = detail::ToBox(L, 1);
    if (!box) return 0;
    if (!box->Alive()) {
        return luaL_error(L, "attempt to index a destroyed %s (key '%s')", box->cls->name.c_str(),
                          luaL_tolstring(L, 2, nullptr));
    }
    // Storage of one of our getters, put there by PushMember.
    if (kind == LUA_TUSERDATA) return RunGetterInPlace(L);
    if (kind == LUA_TTABLE) {
        if (lua_getfield(L, -1, "method") != LUA_TNIL) return 1;
        // The failed lookup left a nil on top, so the wrapper table is now at -2.
        lua_getfield(L, -2, "getter");
        lua_pushvalue(L, 1);
        lua_call(L, 1, 1);
        return 1;
    }
    // Tests the type rather than convertibility: obj[1] goes to the indexer, while obj["1"] is
    // looked up as a name. The indexer nearest to the object's own class is used.
    if (lua_type(L, 2) == LUA_TNUMBER) {
        for (const ClassInfo* c = box->cls; c; c = c->base) {
            if (c->indexerRef == LUA_NOREF) continue;
            lua_rawgeti(L, LUA_REGISTRYINDEX, c->indexerRef);
            lua_pushvalue(L, 1);
            lua_pushvalue(L, 2);
            lua_call(L, 2, 1);
            return 1;
        }
    }
    lua_pushvalue(L, 2);
    // A non-raw read, so the methods table passes the key on to those of the bases through its
    // metatable.
    if (lua_gettable(L, lua_upvalueindex(2)) != LUA_TNIL) return 1;
    if (LookupChain(L, box->cls, &ClassInfo::gettersRef, 2)) {
        lua_pushvalue(L, 1);
        lua_call(L, 1, 1);
        return 1;
    }
    lua_pushnil(L);
    return 1;
}

int ObjectNewIndex(lua_State* L) {
    Box* box = detail::ToBox(L, 1);
    if (!box) return 0;
    if (!box->Alive()) {
        return luaL_error(L, "attempt to set a field of a destroyed %s (key '%s')", box->cls->name.c_str(),
                          luaL_tolstring(L, 2, nullptr));
    }
    // Setters are searched from the object's class upwards and are called with the object and the
    // new value. Without one the write is an error, so scripts cannot add fields of their own to a
    // host object.
    if (LookupChain(L, box->cls, &ClassInfo::settersRef, 2)) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 3);
        lua_call(L, 2, 0);
        return 0;
    }
    return luaL_error(L, "%s has no writable property '%s'", box->cls->name.c_str(), luaL_tolstring(L, 2, nullptr));
}

int ObjectLen(lua_State* L) {
    Box* box = detail::ToBox(L, 1);
    // The length function nearest to the object's own class answers.
    for (const ClassInfo* c = box ? box->cls : nullptr; c; c = c->base) {
        if (c->lengthRef == LUA_NOREF) continue;
        lua_rawgeti(L, LUA_REGISTRYINDEX, c->lengthRef);
        lua_pushvalue(L, 1);
        lua_call(L, 1, 1);
        return 1;
    }
    return luaL_error(L, "attempt to get the length of a host object");
}

int IsNilHelper(lua_State* L) {
    if (lua_isnoneornil(L, 1)) {
        lua_pushboolean(L, true);
        return 1;
    }
    Box* box = detail::ToBox(L, 1);
    // A destroyed object counts as nil for scripts although its userdata still exists; any other
    // value gives false.
    lua_pushboolean(L, box && !box->Alive());
    return 1;
}

int NewRegistryTable(lua_State* L) {
    lua_newtable(L);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

}  // namespace

namespace {
// The searcher's work with every host object scoped here; answers the number of results, or -1
// with an error message pushed (raised by the caller once these objects are gone).
int SearchLoaders(lua_State* L, std::vector<ScriptEnv::Loader>& loaders) {
    std::string name = lua_tostring(L, 1);
    std::optional<std::string> text;
    try {
        for (auto& loader : loaders) {
            // Every loader starts from the requested name, so a rewrite by one that then finds
            // nothing does not reach the next.
            std::string rewritten = name;
            text = loader(rewritten);
            if (text) {
                name = std::move(rewritten);
                break;
            }
        }
    } catch (const std::exception& e) {
        lua_pushfstring(L, "error loading module '%s': %s", lua_tostring(L, 1), e.what());
        return -1;
    }
    if (!text) {
        // A string as the only result tells require that this searcher found nothing; it goes on
        // to the next one and gathers the messages.
        lua_pushfstring(L, "no script asset for '%s'", lua_tostring(L, 1));
        return 1;
    }
    // The leading "@" marks the chunk name as a file name, so messages read like "ui/main.lua:3:".
    std::string chunk = "@" + name;
    if (luaL_loadbuffer(L, text->data(), text->size(), chunk.c_str()) != LUA_OK) {
        lua_pushfstring(L, "error loading module '%s' from '%s':\n\t%s", lua_tostring(L, 1), name.c_str(),
                        lua_tostring(L, -1));
        // Unlike a module that is not found, one that does not compile ends the require with an
        // error.
        return -1;
    }
    // The second result is what require hands to the chunk as its extra argument.
    lua_pushstring(L, name.c_str());
    return 2;
}
}  // namespace

int LoaderSearcher(lua_State* L) {
    // Raises by a jump, so it comes before any C++ object exists. It also guarantees that
    // lua_tostring in SearchLoaders is not null.
    luaL_checkstring(L, 1);
    int results = SearchLoaders(L, ScriptEnv::FromState(L)->loaders_);
    if (results < 0) return lua_error(L);
    return results;
}

namespace detail {

ClosureHeader* NewClosureStorage(lua_State* L, size_t size) {
    // The single user value slot is for the name that FinishClosure stores. The metatable is not
    // set yet, so storage abandoned before FinishClosure is collected without ClosureGc touching
    // it.
    auto* header = static_cast<ClosureHeader*>(lua_newuserdatauv(L, sizeof(ClosureHeader) + size, 1));
    header->call = nullptr;
    header->destroy = nullptr;
    return header;
}

void FinishClosure(lua_State* L, ClosureHeader* header, int (*call)(lua_State*, void*), void (*destroy)(void*),
                   const std::string& name) {
    header->call = call;
    header->destroy = destroy;
    luaL_setmetatable(L, kClosureMeta);
    // the name as the storage's user value too, for a getter run from the members table
    lua_pushlstring(L, name.data(), name.size());
    lua_pushvalue(L, -1);
    lua_setiuservalue(L, -3, 1);
    // Storage and name are the two values left on top and become upvalues 1 and 2, the order that
    // Trampoline, RunHost and PushMember rely on.
    lua_pushcclosure(L, Trampoline, 2);
}

void PushClosure(lua_State* L, std::function<int(lua_State*)> fn) {
    // The empty name makes RunHost report argument errors without naming a function.
    PushStored(L, std::move(fn), [](lua_State* S, void* p) { return (*static_cast<HostFn*>(p))(S); }, {});
}

void PushTraceback(lua_State* L) { lua_pushcfunction(L, Traceback); }

void ProtectedCall(lua_State* L, int nargs, int nresults) {
    // The index of the function. With the function at 5 and two arguments the top is 7, so the
    // base is 5; the handler goes in there and moves the function to 6. Once the handler is
    // removed, the results start at 5.
    int base = lua_gettop(L) - nargs;
    lua_pushcfunction(L, Traceback);
    lua_insert(L, base);
    ProtectedCallWith(L, base, nargs, nresults);
    lua_remove(L, base);
}

// `handler` must be an absolute index, since it is used again after the call has changed the
// stack.
void ProtectedCallWith(lua_State* L, int handler, int nargs, int nresults) {
    int status = lua_pcall(L, nargs, nresults, handler);
    if (status != LUA_OK) {
        // Copied into a C++ string, because the next lua_settop drops the Lua value that owns the
        // text.
        std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(error object is not a string)";
        std::string trace;
        if (lua_getfield(L, LUA_REGISTRYINDEX, kTraceKey) == LUA_TSTRING) trace = lua_tostring(L, -1);
        // On failure the handler and everything above it go, so the caller must not remove the
        // handler again.
        lua_settop(L, handler - 1);
        throw LuaError(message, trace);
    }
}

void ThrowStateGone() { throw LuaError("the Lua environment is closed"); }

Box* ToBox(lua_State* L, int index) {
    // a light userdata has a pointer too but no length
    auto* box = static_cast<Box*>(lua_touserdata(L, index));
    // The size is checked before the magic is read, as a smaller userdata would be read beyond its
    // end.
    if (!box || lua_rawlen(L, index) != sizeof(Box)) return nullptr;
    return box->magic == Box::kMagic ? box : nullptr;
}

void PushObject(lua_State* L, void* ptr, const void* identity, std::type_index type, std::shared_ptr<void> strong,
                std::weak_ptr<platform::engine::Object> weak, bool engineObject) {
    if (!ptr) {
        lua_pushnil(L);
        return;
    }
    ScriptEnv* env = ScriptEnv::FromState(L);
    const ClassInfo* cls = env->FindClass(type);
    // A type that was never registered gets a provisional class named after its type id;
    // RegisterClass puts the real name in later.
    if (!cls) cls = &env->ClassFor(type, std::string("object<") + type.name() + ">");
    lua_getfield(L, LUA_REGISTRYINDEX, kObjectsKey);
    lua_pushlightuserdata(L, const_cast<void*>(identity));
    if (lua_rawget(L, -2) == LUA_TUSERDATA) {
        Box* box = ToBox(L, -1);
        // A dead box under the same identity is not reused: a new object may have taken the old
        // address, and it gets a fresh userdata.
        if (box && box->Alive()) {
            // An object first pushed as its base is upgraded when it comes again as the derived
            // type; pushed as a base later, it keeps the derived class. Pointer and class change
            // together because ToObject starts its conversions from that pair.
            if (IsBaseOf(box->cls, cls)) {
                box->ptr = ptr;
                box->cls = cls;
                lua_rawgeti(L, LUA_REGISTRYINDEX, cls->metatableRef);
                lua_setmetatable(L, -2);
            }
            lua_remove(L, -2);
            return;
        }
    }
    lua_pop(L, 1);
    void* mem = lua_newuserdatauv(L, sizeof(Box), 0);
    // Constructed before the metatable is set, so ObjectGc never meets raw memory.
    Box* box = new (mem) Box();
    box->ptr = ptr;
    box->cls = cls;
    box->strong = std::move(strong);
    box->weak = std::move(weak);
    box->object = box->weak.lock().get();
    box->engineObject = engineObject;
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->metatableRef);
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, const_cast<void*>(identity));
    lua_pushvalue(L, -2);
    // The objects table lies at -4, below the userdata, the identity and the copy of the userdata.
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

void* ToObject(lua_State* L, int index, std::type_index type, bool allowNil) {
    if (allowNil && lua_isnoneornil(L, index)) return nullptr;
    Box* box = ToBox(L, index);
    if (box) {
        // Thrown as a C++ exception, so this function belongs under RunHost or another catching
        // caller, not directly in a Lua C function.
        if (!box->Alive()) throw BindError("attempt to use a destroyed " + box->cls->name);
        void* p = box->ptr;
        for (const ClassInfo* c = box->cls; c; c = c->base) {
            if (c->type == type) return p;
            // The pointer is converted one step at a time, since a base may lie at another address
            // within the object. A null `toBase` leaves it unchanged.
            if (c->toBase) p = c->toBase(p);
        }
    }
    const ClassInfo* wanted = ScriptEnv::FromState(L)->FindClass(type);
    ThrowArgError(L, index, wanted ? wanted->name.c_str() : "host object");
}

void StoreInTable(lua_State* L, int tableRef, const std::string& name) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, tableRef);
    // The value arrives on top of the stack; the table is moved below it, as lua_setfield expects.
    lua_insert(L, -2);
    lua_setfield(L, -2, name.c_str());
    lua_pop(L, 1);
    // Keeps the flattened members tables in step with the new entry.
    ScriptEnv::FromState(L)->MemberAdded(tableRef, name);
}

void SetIndexer(lua_State* L, ClassInfo& info) {
    // The length function is on top and the indexer below it, so the caller pushes the indexer
    // first. Both are popped.
    info.lengthRef = luaL_ref(L, LUA_REGISTRYINDEX);
    info.indexerRef = luaL_ref(L, LUA_REGISTRYINDEX);
    ScriptEnv::FromState(L)->RefreshLookups(info);
}

void PushClassTable(lua_State* L, const std::string& name) {
    // For "Game.Ui.Panel" the walk goes from the globals through Game and Ui to Panel, and only
    // the last table stays on the stack.
    lua_pushglobaltable(L);
    size_t start = 0;
    while (true) {
        size_t dot = name.find('.', start);
        std::string part = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (lua_getfield(L, -1, part.c_str()) != LUA_TTABLE) {
            // A missing part is created, and a value there that is no table is replaced.
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushvalue(L, -1);
            lua_setfield(L, -3, part.c_str());
        }
        lua_remove(L, -2);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
}

namespace {
// Class.key: a static property, else an instance method (Class.Method(obj, ...)).
int ClassTableIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    // Upvalue 1 holds the static getters, upvalue 2 the methods. A static getter is called without
    // arguments.
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TFUNCTION) {
        lua_call(L, 0, 1);
        return 1;
    }
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(2));
    return 1;
}

int ClassTableNewIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TFUNCTION) {
        lua_pushvalue(L, 3);
        lua_call(L, 1, 0);
        return 0;
    }
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    // Upvalue 2 holds the static getters here: a getter without a setter means a read-only
    // property.
    if (lua_rawget(L, lua_upvalueindex(2)) == LUA_TFUNCTION)
        return luaL_error(L, "static property '%s' is read-only", lua_tostring(L, 2));
    lua_pop(L, 1);
    // The stack is back to table, key and value. The raw write stores an ordinary field and does
    // not enter this function again.
    lua_rawset(L, 1);
    return 0;
}
}  // namespace

ClassInfo& RegisterClass(lua_State* L, const std::string& name, std::type_index type) {
    ClassInfo& info = ScriptEnv::FromState(L)->ClassFor(type, name);
    // ClassFor ignores the name when the class already exists, for example as a provisional one
    // from PushObject or SetBase.
    info.name = name;
    PushClassTable(L, name);
    lua_newtable(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.staticGettersRef);
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.methodsRef);
    lua_pushcclosure(L, ClassTableIndex, 2);
    lua_setfield(L, -2, "__index");
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.staticSettersRef);
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.staticGettersRef);
    lua_pushcclosure(L, ClassTableNewIndex, 2);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
    return info;
}

void SetBase(lua_State* L, ClassInfo& info, std::type_index base, void* (*toBase)(void*)) {
    ScriptEnv* env = ScriptEnv::FromState(L);
    const ClassInfo* b = env->FindClass(base);
    // The base may be registered after its derived class. Each ClassInfo has its own allocation,
    // so `info` stays valid while the class map grows.
    if (!b) b = &env->ClassFor(base, std::string("object<") + base.name() + ">");
    info.base = b;
    info.toBase = toBase;
    // the methods table answers the base's methods through its metatable
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.methodsRef);
    lua_createtable(L, 0, 1);
    lua_rawgeti(L, LUA_REGISTRYINDEX, b->methodsRef);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
    // Classes deriving from `info` are refreshed too, since their members tables flatten the whole
    // chain.
    env->RefreshLookups(info);
}

}  // namespace detail

std::string TypeNameAt(lua_State* L, int index) {
    if (Box* box = detail::ToBox(L, index)) return box->cls->name;
    return luaL_typename(L, index);
}

// The base is initialised first, so it reads both strings before they are moved. The parts are
// kept because RunHost composes its own text with the function's name.
ArgError::ArgError(int index, std::string expected, std::string got)
    : BindError("bad argument #" + std::to_string(index) + " (" + expected + " expected, got " + got + ")"),
      index_(index),
      expected_(std::move(expected)),
      got_(std::move(got)) {}

void ThrowArgError(lua_State* L, int index, const char* expected) {
    throw ArgError(index, expected, TypeNameAt(L, index));
}

void Stack<platform::engine::Vector2>::Push(lua_State* L, const platform::engine::Vector2& v) {
    // Scripts get a plain table with a copy of the numbers; changing it does not change the C++
    // vector.
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, v.x);
    lua_setfield(L, -2, "x");
    lua_pushnumber(L, v.y);
    lua_setfield(L, -2, "y");
}

platform::engine::Vector2 Stack<platform::engine::Vector2>::Get(lua_State* L, int i) {
    if (!lua_istable(L, i)) ThrowArgError(L, i, "Vector2");
    // A negative index would no longer point at the table once x has been pushed.
    int abs = lua_absindex(L, i);
    lua_getfield(L, abs, "x");
    lua_getfield(L, abs, "y");
    // A field that is missing or not a number reads as 0.
    platform::engine::Vector2 v(static_cast<float>(lua_tonumber(L, -2)), static_cast<float>(lua_tonumber(L, -1)));
    lua_pop(L, 2);
    return v;
}

void Stack<platform::engine::Vector3>::Push(lua_State* L, const platform::engine::Vector3& v) {
    lua_createtable(L, 0, 3);
    lua_pushnumber(L, v.x);
    lua_setfield(L, -2, "x");
    lua_pushnumber(L, v.y);
    lua_setfield(L, -2, "y");
    lua_pushnumber(L, v.z);
    lua_setfield(L, -2, "z");
}

platform::engine::Vector3 Stack<platform::engine::Vector3>::Get(lua_State* L, int i) {
    if (!lua_istable(L, i)) ThrowArgError(L, i, "Vector3");
    int abs = lua_absindex(L, i);
    lua_getfield(L, abs, "x");
    lua_getfield(L, abs, "y");
    lua_getfield(L, abs, "z");
    // The fields were pushed as x, y, z and so lie at -3, -2 and -1.
    platform::engine::Vector3 v(static_cast<float>(lua_tonumber(L, -3)), static_cast<float>(lua_tonumber(L, -2)),
                                static_cast<float>(lua_tonumber(L, -1)));
    lua_pop(L, 3);
    return v;
}

ScriptEnv::ScriptEnv() {
    L_ = luaL_newstate();
    if (!L_) throw LuaError("cannot create the Lua state");
    state_ = std::shared_ptr<lua_State>(L_, [](lua_State* s) { lua_close(s); });
    *static_cast<ScriptEnv**>(lua_getextraspace(L_)) = this;
    luaL_openlibs(L_);
    luaL_newmetatable(L_, kClosureMeta);
    lua_pushcfunction(L_, ClosureGc);
    lua_setfield(L_, -2, "__gc");
    lua_pop(L_, 1);
    lua_newtable(L_);
    lua_newtable(L_);
    // Weak values: the cache alone does not keep a userdata alive, and its entry vanishes when the
    // userdata is collected.
    lua_pushstring(L_, "v");
    lua_setfield(L_, -2, "__mode");
    lua_setmetatable(L_, -2);
    lua_setfield(L_, LUA_REGISTRYINDEX, kObjectsKey);
    OpenBuiltinModules();
    InstallSearcher();
    InstallHelpers();
    std::vector<BindingSet> sets;
    {
        std::lock_guard<std::mutex> lock(BindingSetsMutex());
        // Copying the sets and joining the live list happen under one lock, so a set added at the
        // same time is either in the copy or run by AddBindingSet, but not missed or run twice.
        sets = BindingSets();
        LiveEnvs().push_back(this);
    }
    // Run outside the lock, because a set that registers another would block on the non-recursive
    // mutex.
    for (auto& set : sets) set(*this);
}

ScriptEnv::~ScriptEnv() {
    {
        std::lock_guard<std::mutex> lock(BindingSetsMutex());
        auto& envs = LiveEnvs();
        // Leaves the list before the state closes, so sets added afterwards are not run here.
        std::erase(envs, this);
    }
    state_.reset();  // closes the state; refs still held elsewhere go dead
}

void ScriptEnv::AddBindingSet(BindingSet set) {
    std::vector<ScriptEnv*> envs;
    {
        std::lock_guard<std::mutex> lock(BindingSetsMutex());
        BindingSets().push_back(set);
        envs = LiveEnvs();
    }
    // Environments that exist already get the set at once; later ones take it from the stored
    // list.
    for (ScriptEnv* env : envs) set(*env);
}

ScriptEnv* ScriptEnv::FromState(lua_State* L) { return *static_cast<ScriptEnv**>(lua_getextraspace(L)); }

void ScriptEnv::DoString(const std::string& text, const std::string& chunkName) {
    LuaRef fn = LoadString(text, chunkName);
    fn.Push(L_);
    detail::ProtectedCall(L_, 0, 0);
}

LuaRef ScriptEnv::LoadString(const std::string& text, const std::string& chunkName) {
    if (luaL_loadbuffer(L_, text.data(), text.size(), chunkName.c_str()) != LUA_OK) {
        // The text is copied before the pop releases the Lua string.
        std::string message = lua_tostring(L_, -1);
        lua_pop(L_, 1);
        throw LuaError(message);
    }
    LuaRef fn = LuaRef::FromStack(L_, -1);
    lua_pop(L_, 1);
    return fn;
}

LuaRef ScriptEnv::Global(const std::string& name) const {
    lua_getglobal(L_, name.c_str());
    LuaRef r = LuaRef::FromStack(L_, -1);
    lua_pop(L_, 1);
    return r;
}

LuaRef ScriptEnv::Globals() const {
    lua_pushglobaltable(L_);
    LuaRef r = LuaRef::FromStack(L_, -1);
    lua_pop(L_, 1);
    return r;
}

LuaRef ScriptEnv::NewTable() {
    lua_newtable(L_);
    LuaRef r = LuaRef::FromStack(L_, -1);
    lua_pop(L_, 1);
    return r;
}

// Loaders are asked in the order they were added, and the first to give a text wins.
void ScriptEnv::AddLoader(Loader loader) { loaders_.push_back(std::move(loader)); }

const ClassInfo* ScriptEnv::FindClass(std::type_index type) const {
    auto it = classes_.find(type);
    return it == classes_.end() ? nullptr : it->second.get();
}

ClassInfo& ScriptEnv::ClassFor(std::type_index type, const std::string& name) {
    auto& slot = classes_[type];
    // The name counts only at the first call for a type; later calls return the same class
    // unchanged.
    if (slot) return *slot;
    slot = std::make_unique<ClassInfo>();
    ClassInfo& info = *slot;
    info.name = name;
    info.type = type;
    info.methodsRef = NewRegistryTable(L_);
    info.gettersRef = NewRegistryTable(L_);
    info.settersRef = NewRegistryTable(L_);
    info.staticGettersRef = NewRegistryTable(L_);
    info.staticSettersRef = NewRegistryTable(L_);
    lua_newtable(L_);
    lua_pushboolean(L_, true);
    lua_setfield(L_, -2, "__kdvbox");
    lua_rawgeti(L_, LUA_REGISTRYINDEX, info.methodsRef);
    // A new class starts with its methods table as a plain __index, which Lua follows without a
    // call. RefreshLookups puts ObjectIndex there once the class needs it.
    lua_setfield(L_, -2, "__index");
    lua_pushcfunction(L_, ObjectNewIndex);
    lua_setfield(L_, -2, "__newindex");
    lua_pushcfunction(L_, ObjectEq);
    lua_setfield(L_, -2, "__eq");
    lua_pushcfunction(L_, ObjectGc);
    lua_setfield(L_, -2, "__gc");
    lua_pushcfunction(L_, ObjectToString);
    lua_setfield(L_, -2, "__tostring");
    lua_pushcfunction(L_, ObjectLen);
    lua_setfield(L_, -2, "__len");
    info.metatableRef = luaL_ref(L_, LUA_REGISTRYINDEX);
    return info;
}

void ScriptEnv::MemberAdded(int tableRef, const std::string& name) {
    ClassInfo* owner = nullptr;
    for (auto& [type, info] : classes_) {
        if (info->gettersRef == tableRef || info->methodsRef == tableRef) {
            owner = info.get();
            break;
        }
    }
    // Tables of setters and static properties find no owner here, because ObjectIndex does not
    // read them.
    if (!owner) return;
    // The first getter turns the lookup from a plain table into a function. The rebuild reads the
    // tables afresh and so already includes the new name.
    if (owner->gettersRef == tableRef && !owner->hasGetters) {
        owner->hasGetters = true;
        RefreshLookups(*owner);
        return;
    }
    lua_pushlstring(L_, name.data(), name.size());
    const int key = lua_gettop(L_);
    for (auto& [type, info] : classes_) {
        // Classes still using the plain methods table see the new entry by themselves.
        if (!info->Derives(owner) || !info->NeedsIndexFunction()) continue;
        lua_rawgeti(L_, LUA_REGISTRYINDEX, info->metatableRef);
        if (lua_getfield(L_, -1, kMembersKey) == LUA_TTABLE) {
            lua_pushvalue(L_, key);
            // Asks for the winning member instead of taking the new one: a getter "size" added to
            // a base must not hide a method "size" of the derived class.
            PushMember(L_, *info, key);
            lua_rawset(L_, -3);
        }
        lua_pop(L_, 2);
    }
    lua_pop(L_, 1);
}

void ScriptEnv::RefreshLookups(const ClassInfo& changed) {
    for (auto& [type, info] : classes_) {
        if (!info->Derives(&changed)) continue;
        lua_rawgeti(L_, LUA_REGISTRYINDEX, info->metatableRef);
        if (info->NeedsIndexFunction()) {
            PushMembers(L_, *info);
            // The same table goes into the metatable and into upvalue 1 of ObjectIndex, so what
            // MemberAdded later writes through the metatable is seen by the running lookup.
            lua_pushvalue(L_, -1);
            lua_setfield(L_, -3, kMembersKey);
            lua_rawgeti(L_, LUA_REGISTRYINDEX, info->methodsRef);
            lua_pushcclosure(L_, ObjectIndex, 2);
        } else {
            lua_pushnil(L_);
            lua_setfield(L_, -2, kMembersKey);
            lua_rawgeti(L_, LUA_REGISTRYINDEX, info->methodsRef);
        }
        lua_setfield(L_, -2, "__index");
        lua_pop(L_, 1);
    }
}

// Lua's own collector paces itself on allocation; the frame tick adds no work of its own.
void ScriptEnv::Tick() { ++ticks_; }

// Also runs the finalizers of unreachable boxes, which lets go of the strong references they hold.
void ScriptEnv::FullGc() { lua_gc(L_, LUA_GCCOLLECT, 0); }

void ScriptEnv::OpenBuiltinModules() {
    // Entries here are only openers; each runs when a script first requires its name.
    luaL_getsubtable(L_, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
    lua_pushcfunction(L_, luaopen_socket_core);
    lua_setfield(L_, -2, "socket.core");
    lua_pushcfunction(L_, [](lua_State* L) -> int {
        const std::string& src = SocketLuaSource();
        if (luaL_loadbuffer(L, src.data(), src.size(), "=socket.lua") != LUA_OK) return lua_error(L);
        // The chunk gets the module name as its argument, as require would pass it.
        lua_pushstring(L, "socket");
        lua_call(L, 1, 1);
        return 1;
    });
    lua_setfield(L_, -2, "socket");
    // the binding layer's own utility module for scripts
    lua_pushcfunction(L_, [](lua_State* L) -> int {
        lua_newtable(L);
        // Read when the module is first required; by then InstallHelpers has set these globals,
        // although the constructor calls it later.
        lua_getglobal(L, "IsNil");
        lua_setfield(L, -2, "IsNil");
        lua_getglobal(L, "HotPatch");
        lua_setfield(L, -2, "HotPatch");
        return 1;
    });
    lua_setfield(L_, -2, "ScriptUtil");
    lua_pushcfunction(L_, OpenPbModule);
    lua_setfield(L_, -2, "pb");
    lua_pushcfunction(L_, OpenProtocModule);
    lua_setfield(L_, -2, "protoc");
    lua_pop(L_, 1);
}

void ScriptEnv::InstallSearcher() {
    lua_getglobal(L_, "package");
    lua_getfield(L_, -1, "searchers");
    // after the preload searcher (index 1): built-in modules never reach the custom loaders
    lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L_, -1));
    // Moves from the end so that nothing is overwritten: with four searchers, 4 goes to 5, 3 to 4
    // and 2 to 3, which frees slot 2.
    for (lua_Integer i = n; i >= 2; --i) {
        lua_rawgeti(L_, -1, i);
        lua_rawseti(L_, -2, i + 1);
    }
    lua_pushcfunction(L_, LoaderSearcher);
    lua_rawseti(L_, -2, 2);
    lua_pop(L_, 2);
}

void ScriptEnv::InstallHelpers() {
    lua_pushcfunction(L_, IsNilHelper);
    lua_setglobal(L_, "IsNil");
    // HotPatch.Set("Class", "Method", fn) replaces a patchable method; nil restores it.
    BindFunction("HotPatch.Set",
                 [](std::string cls, std::string method, LuaRef fn) { HotPatch::Set(cls, method, std::move(fn)); });
    BindFunction("HotPatch.IsSet", [](std::string cls, std::string method) { return HotPatch::IsSet(cls, method); });
}

}  // namespace platform::script
