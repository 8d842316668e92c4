/*
 * Holds the one script cache the loader reads from; a later registration replaces the earlier one,
 * and the getter returns null until the first.
 */
#include "lua/ILuaScriptCache.h"

namespace KDV::Lua {

namespace {
// A function-local static is built on first use, so registering works even during static
// initialisation.
std::shared_ptr<ILuaScriptCache>& Current() {
    static std::shared_ptr<ILuaScriptCache> cache;
    return cache;
}
}  // namespace

void SetLuaScriptCache(std::shared_ptr<ILuaScriptCache> cache) { Current() = std::move(cache); }

// The pointer is borrowed and must not be kept across a new registration.
ILuaScriptCache* GetLuaScriptCache() { return Current().get(); }

}  // namespace KDV::Lua
