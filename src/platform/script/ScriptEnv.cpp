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
const char* const kObjectsKey = "kdv.objects";
const char* const kTraceKey = "kdv.trace";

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

int Trampoline(lua_State* L) {
    auto* fn = static_cast<HostFn*>(lua_touserdata(L, lua_upvalueindex(1)));
    int results = -1;
    {
        try {
            results = (*fn)(L);
        } catch (const LuaError& e) {
            lua_pushstring(L, e.message().c_str());
        } catch (const std::exception& e) {
            lua_pushstring(L, e.what());
        } catch (...) {
            lua_pushstring(L, "host function failed");
        }
    }
    if (results < 0) return lua_error(L);
    return results;
}

int ClosureGc(lua_State* L) {
    static_cast<HostFn*>(lua_touserdata(L, 1))->~HostFn();
    return 0;
}

int Traceback(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    if (!msg) msg = luaL_tolstring(L, 1, nullptr);
    luaL_traceback(L, L, nullptr, 1);
    lua_setfield(L, LUA_REGISTRYINDEX, kTraceKey);
    lua_pushstring(L, msg);
    return 1;
}

bool IsBaseOf(const ClassInfo* base, const ClassInfo* derived) {
    for (const ClassInfo* c = derived ? derived->base : nullptr; c; c = c->base)
        if (c == base) return true;
    return false;
}

int ObjectGc(lua_State* L) {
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

int ObjectIndex(lua_State* L) {
    Box* box = detail::ToBox(L, 1);
    if (!box) return 0;
    if (!box->Alive()) {
        return luaL_error(L, "attempt to index a destroyed %s (key '%s')", box->cls->name.c_str(),
                          luaL_tolstring(L, 2, nullptr));
    }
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
    if (LookupChain(L, box->cls, &ClassInfo::methodsRef, 2)) return 1;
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
        lua_pushfstring(L, "no script asset for '%s'", lua_tostring(L, 1));
        return 1;
    }
    std::string chunk = "@" + name;
    if (luaL_loadbuffer(L, text->data(), text->size(), chunk.c_str()) != LUA_OK) {
        lua_pushfstring(L, "error loading module '%s' from '%s':\n\t%s", lua_tostring(L, 1), name.c_str(),
                        lua_tostring(L, -1));
        return -1;
    }
    lua_pushstring(L, name.c_str());
    return 2;
}
}  // namespace

int LoaderSearcher(lua_State* L) {
    luaL_checkstring(L, 1);
    int results = SearchLoaders(L, ScriptEnv::FromState(L)->loaders_);
    if (results < 0) return lua_error(L);
    return results;
}

namespace detail {

void PushClosure(lua_State* L, std::function<int(lua_State*)> fn) {
    void* mem = lua_newuserdatauv(L, sizeof(HostFn), 0);
    new (mem) HostFn(std::move(fn));
    luaL_setmetatable(L, kClosureMeta);
    lua_pushcclosure(L, Trampoline, 1);
}

void ProtectedCall(lua_State* L, int nargs, int nresults) {
    int base = lua_gettop(L) - nargs;
    lua_pushcfunction(L, Traceback);
    lua_insert(L, base);
    int status = lua_pcall(L, nargs, nresults, base);
    lua_remove(L, base);
    if (status != LUA_OK) {
        std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(error object is not a string)";
        lua_pop(L, 1);
        std::string trace;
        if (lua_getfield(L, LUA_REGISTRYINDEX, kTraceKey) == LUA_TSTRING) trace = lua_tostring(L, -1);
        lua_pop(L, 1);
        throw LuaError(message, trace);
    }
}

void ThrowStateGone() { throw LuaError("the Lua environment is closed"); }

Box* ToBox(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || lua_rawlen(L, index) != sizeof(Box)) return nullptr;
    auto* box = static_cast<Box*>(lua_touserdata(L, index));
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
    if (!cls) cls = &env->ClassFor(type, std::string("object<") + type.name() + ">");
    lua_getfield(L, LUA_REGISTRYINDEX, kObjectsKey);
    lua_pushlightuserdata(L, const_cast<void*>(identity));
    if (lua_rawget(L, -2) == LUA_TUSERDATA) {
        Box* box = ToBox(L, -1);
        if (box && box->Alive()) {
            if (IsBaseOf(box->cls, cls)) {
                box->ptr = ptr;
                box->cls = cls;
            }
            lua_remove(L, -2);
            return;
        }
    }
    lua_pop(L, 1);
    void* mem = lua_newuserdatauv(L, sizeof(Box), 0);
    Box* box = new (mem) Box();
    box->ptr = ptr;
    box->cls = cls;
    box->strong = std::move(strong);
    box->weak = std::move(weak);
    box->engineObject = engineObject;
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->metatableRef);
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, const_cast<void*>(identity));
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

void* ToObject(lua_State* L, int index, std::type_index type, bool allowNil) {
    if (allowNil && lua_isnoneornil(L, index)) return nullptr;
    Box* box = ToBox(L, index);
    if (box) {
        if (!box->Alive()) throw BindError("attempt to use a destroyed " + box->cls->name);
        void* p = box->ptr;
        for (const ClassInfo* c = box->cls; c; c = c->base) {
            if (c->type == type) return p;
            if (c->toBase) p = c->toBase(p);
        }
    }
    const ClassInfo* wanted = ScriptEnv::FromState(L)->FindClass(type);
    ThrowArgError(L, index, wanted ? wanted->name.c_str() : "host object");
}

void StoreInTable(lua_State* L, int tableRef, const std::string& name) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, tableRef);
    lua_insert(L, -2);
    lua_setfield(L, -2, name.c_str());
    lua_pop(L, 1);
}

void PushClassTable(lua_State* L, const std::string& name) {
    lua_pushglobaltable(L);
    size_t start = 0;
    while (true) {
        size_t dot = name.find('.', start);
        std::string part = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (lua_getfield(L, -1, part.c_str()) != LUA_TTABLE) {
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
    if (lua_rawget(L, lua_upvalueindex(2)) == LUA_TFUNCTION)
        return luaL_error(L, "static property '%s' is read-only", lua_tostring(L, 2));
    lua_pop(L, 1);
    lua_rawset(L, 1);
    return 0;
}
}  // namespace

ClassInfo& RegisterClass(lua_State* L, const std::string& name, std::type_index type) {
    ClassInfo& info = ScriptEnv::FromState(L)->ClassFor(type, name);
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
    if (!b) b = &env->ClassFor(base, std::string("object<") + base.name() + ">");
    info.base = b;
    info.toBase = toBase;
}

}  // namespace detail

std::string TypeNameAt(lua_State* L, int index) {
    if (Box* box = detail::ToBox(L, index)) return box->cls->name;
    return luaL_typename(L, index);
}

void ThrowArgError(lua_State* L, int index, const char* expected) {
    throw BindError("bad argument #" + std::to_string(index) + " (" + expected + " expected, got " +
                    TypeNameAt(L, index) + ")");
}

void Stack<platform::engine::Vector2>::Push(lua_State* L, const platform::engine::Vector2& v) {
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, v.x);
    lua_setfield(L, -2, "x");
    lua_pushnumber(L, v.y);
    lua_setfield(L, -2, "y");
}

platform::engine::Vector2 Stack<platform::engine::Vector2>::Get(lua_State* L, int i) {
    if (!lua_istable(L, i)) ThrowArgError(L, i, "Vector2");
    int abs = lua_absindex(L, i);
    lua_getfield(L, abs, "x");
    lua_getfield(L, abs, "y");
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
        sets = BindingSets();
        LiveEnvs().push_back(this);
    }
    for (auto& set : sets) set(*this);
}

ScriptEnv::~ScriptEnv() {
    {
        std::lock_guard<std::mutex> lock(BindingSetsMutex());
        auto& envs = LiveEnvs();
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

void ScriptEnv::AddLoader(Loader loader) { loaders_.push_back(std::move(loader)); }

const ClassInfo* ScriptEnv::FindClass(std::type_index type) const {
    auto it = classes_.find(type);
    return it == classes_.end() ? nullptr : it->second.get();
}

ClassInfo& ScriptEnv::ClassFor(std::type_index type, const std::string& name) {
    auto& slot = classes_[type];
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
    lua_pushcfunction(L_, ObjectIndex);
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

// Lua's own collector paces itself on allocation; the frame tick adds no work of its own.
void ScriptEnv::Tick() { ++ticks_; }

void ScriptEnv::FullGc() { lua_gc(L_, LUA_GCCOLLECT, 0); }

void ScriptEnv::OpenBuiltinModules() {
    luaL_getsubtable(L_, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
    lua_pushcfunction(L_, luaopen_socket_core);
    lua_setfield(L_, -2, "socket.core");
    lua_pushcfunction(L_, [](lua_State* L) -> int {
        const std::string& src = SocketLuaSource();
        if (luaL_loadbuffer(L, src.data(), src.size(), "=socket.lua") != LUA_OK) return lua_error(L);
        lua_pushstring(L, "socket");
        lua_call(L, 1, 1);
        return 1;
    });
    lua_setfield(L_, -2, "socket");
    // the binding layer's own utility module for scripts
    lua_pushcfunction(L_, [](lua_State* L) -> int {
        lua_newtable(L);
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
    BindFunction("HotPatch.Set", [](std::string cls, std::string method, LuaRef fn) {
        HotPatch::Set(cls, method, std::move(fn));
    });
    BindFunction("HotPatch.IsSet", [](std::string cls, std::string method) { return HotPatch::IsSet(cls, method); });
}

}  // namespace platform::script
