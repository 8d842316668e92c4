#pragma once
#include <lua.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "platform/script/ClassBinder.h"
#include "platform/script/ClassInfo.h"
#include "platform/script/LuaCall.h"
#include "platform/script/LuaError.h"
#include "platform/script/LuaRef.h"

namespace platform::script {

// The Lua environment of the process: a Lua 5.4 state with the standard libraries and the
// built-in modules "socket.core", "socket", "pb" and "protoc", the host's class bindings, and a
// searcher chain to which a custom loader can be added.
class ScriptEnv {
public:
    // A custom loader: receives the module name (may rewrite it: the rewritten name becomes the
    // chunk name) and answers the module's source, or nullopt when it has none.
    using Loader = std::function<std::optional<std::string>(std::string& name)>;
    // Binders that other libraries register; each runs on every environment made afterwards
    // and on those already alive.
    using BindingSet = std::function<void(ScriptEnv&)>;

    ScriptEnv();
    ~ScriptEnv();
    ScriptEnv(const ScriptEnv&) = delete;
    ScriptEnv& operator=(const ScriptEnv&) = delete;

    lua_State* state() const { return L_; }
    const std::shared_ptr<lua_State>& sharedState() const { return state_; }
    static ScriptEnv* FromState(lua_State* L);

    // Runs `text` as a chunk; Lua errors arrive as LuaError.
    void DoString(const std::string& text, const std::string& chunkName = "chunk");
    // Compiles `text` into a function without running it.
    LuaRef LoadString(const std::string& text, const std::string& chunkName = "chunk");
    LuaRef Global(const std::string& name) const;
    LuaRef Globals() const;
    template <class V>
    void SetGlobal(const std::string& name, V&& value) {
        Push(L_, std::forward<V>(value));
        lua_setglobal(L_, name.c_str());
    }
    LuaRef NewTable();

    // Adds `loader` to the searcher chain, after the preload searcher: built-in and already
    // loaded modules never reach it.
    void AddLoader(Loader loader);

    template <class T>
    ClassBinder<T> BindClass(const std::string& name) {
        return ClassBinder<T>(L_, detail::RegisterClass(L_, name, typeid(T)));
    }
    template <class E>
    void BindEnum(const std::string& name, std::initializer_list<std::pair<const char*, E>> values) {
        detail::PushClassTable(L_, name);
        for (const auto& [n, v] : values) {
            lua_pushinteger(L_, static_cast<lua_Integer>(v));
            lua_setfield(L_, -2, n);
        }
        lua_pop(L_, 1);
    }
    // A global function (dotted names go into nested tables).
    template <class F>
    void BindFunction(const std::string& name, F fn);

    const ClassInfo* FindClass(std::type_index type) const;
    ClassInfo& ClassFor(std::type_index type, const std::string& name);
    // Binding time: `name` went into the methods or getters table `tableRef` of a class; a
    // class's lookup changed (its base, indexer or getters), so it and the classes deriving from
    // it get the right __index.
    void MemberAdded(int tableRef, const std::string& name);
    void RefreshLookups(const ClassInfo& changed);

    // Per-frame housekeeping of the binding layer (counts frames).
    void Tick();
    int64_t ticks() const { return ticks_; }
    void FullGc();

    // Registers binders for every environment (called by library start-up code).
    static void AddBindingSet(BindingSet set);

private:
    void OpenBuiltinModules();
    void InstallSearcher();
    void InstallHelpers();

    std::shared_ptr<lua_State> state_;
    lua_State* L_ = nullptr;
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> classes_;
    std::vector<Loader> loaders_;
    int64_t ticks_ = 0;
    friend int LoaderSearcher(lua_State* L);
};

template <class F>
void ScriptEnv::BindFunction(const std::string& name, F fn) {
    auto dot = name.rfind('.');
    if (dot == std::string::npos) {
        lua_pushglobaltable(L_);
    } else {
        detail::PushClassTable(L_, name.substr(0, dot));
    }
    detail::PushCallable(L_, std::move(fn), name);
    lua_setfield(L_, -2, dot == std::string::npos ? name.c_str() : name.substr(dot + 1).c_str());
    lua_pop(L_, 1);
}

}  // namespace platform::script
