#pragma once
#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/engine/scene/Object.h"

namespace platform::script {

// What the binder knows of one bound host class.
struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    const ClassInfo* base = nullptr;
    void* (*toBase)(void*) = nullptr;  // this class's pointer -> base class pointer
    int methodsRef = LUA_NOREF;        // name -> function
    int gettersRef = LUA_NOREF;        // name -> function(self)
    int settersRef = LUA_NOREF;        // name -> function(self, value)
    int metatableRef = LUA_NOREF;
    int staticGettersRef = LUA_NOREF;  // Class.name reads of static properties
    int staticSettersRef = LUA_NOREF;  // Class.name = v writes
    int indexerRef = LUA_NOREF;        // function(self, number) for numeric keys (host lists)
    int lengthRef = LUA_NOREF;         // function(self) for #
    bool hasGetters = false;           // the getters table is not empty
    // Objects of a class whose chain has no getters and no indexer look methods up through a
    // plain table (methods, chained to the base's by metatables); the others through a function.
    bool NeedsIndexFunction() const {
        for (const ClassInfo* c = this; c; c = c->base)
            if (c->hasGetters || c->indexerRef != LUA_NOREF) return true;
        return false;
    }
    bool Derives(const ClassInfo* other) const {
        for (const ClassInfo* c = this; c; c = c->base)
            if (c == other) return true;
        return false;
    }
};

// The payload of a host-object userdata. Engine objects are held weakly (a destroyed one reads
// as dead); plain objects pushed as shared_ptr are kept alive by the userdata; raw pointers to
// non-engine objects (process singletons) are borrowed.
struct Box {
    static constexpr uint64_t kMagic = 0x6b64762e626f7821ULL;
    uint64_t magic = kMagic;  // tells our userdata from others of the same size
    void* ptr = nullptr;
    const ClassInfo* cls = nullptr;
    std::shared_ptr<void> strong;
    std::weak_ptr<platform::engine::Object> weak;
    platform::engine::Object* object = nullptr;  // what `weak` points at, read while it lives
    bool engineObject = false;

    // Main thread only (as the Lua state): an unexpired weak handle cannot lapse mid-check, so
    // no lock is taken on this path of every call.
    bool Alive() const {
        if (!engineObject) return ptr != nullptr;
        return !weak.expired() && !object->IsDestroyed();
    }
};

namespace detail {
// Pushes the userdata for `ptr` (identity cache: one userdata per live object); nil for null.
void PushObject(lua_State* L, void* ptr, const void* identity, std::type_index type, std::shared_ptr<void> strong,
                std::weak_ptr<platform::engine::Object> weak, bool engineObject);
// The object at `index` as a pointer of `type`, or nullptr for nil; throws for a wrong type or
// a destroyed object.
void* ToObject(lua_State* L, int index, std::type_index type, bool allowNil);
// The box at `index` when it is one of ours, else nullptr.
Box* ToBox(lua_State* L, int index);
}  // namespace detail

}  // namespace platform::script
