/*
 * Opens the CRExtention helpers to scripts in two forms: as static functions of a global class,
 * and as methods on the bound scene-object type. The class is bound first, is_nil is then added to
 * its table as a raw C function, and the object methods come last. The method form uses
 * hand-written Lua functions that read their arguments from the stack, with the object at index 1.
 */
#include "core/CRExtention_lua.h"
#include "core/CRExtention.h"
#include "core/ObjectExtention_lua.h"
#include "core/events/Delegate_lua.h"
#include "platform/script/ClassBinder.h"
#include "platform/script/ClassInfo.h"
#include "platform/script/ScriptEnv.h"

namespace {
// Called as obj:FindDirect(path), so the object is argument 1 and the path argument 2; the
// returned 1 is the number of results left on the stack.
int FindDirectOnObject(lua_State* L) {
    auto* obj = platform::script::Stack<platform::engine::SceneObject*>::Get(L, 1);
    const auto path = platform::script::Stack<std::string>::Get(L, 2);
    platform::script::Push(L, CRExtention::FindDirect(obj, path));
    return 1;
}

int SetLayerOnObject(lua_State* L) {
    auto* obj = platform::script::Stack<platform::engine::SceneObject*>::Get(L, 1);
    // A layer that is not an integer raises a Lua error, while an omitted third argument reads as
    // false and leaves the children alone.
    CRExtention::SetLayer(obj, static_cast<int>(luaL_checkinteger(L, 2)), lua_toboolean(L, 3) != 0);
    return 0;
}

// The helpers as methods of the scripts' scene-object type too, where it is bound and has no
// method of that name yet.
void AddObjectMethods(platform::script::ScriptEnv& env) {
    // The lookup finds only a class bound by now, so the scene-object type must be bound before
    // BindCRExtention runs for these methods to appear.
    const platform::script::ClassInfo* info = env.FindClass(typeid(platform::engine::SceneObject));
    if (!info) return;
    lua_State* L = env.state();
    for (auto [name, fn] : {std::pair{"is_nil", &LuaIsNull}, std::pair{"FindDirect", &FindDirectOnObject},
                            std::pair{"SetLayer", &SetLayerOnObject}}) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, info->methodsRef);
        const bool taken = lua_getfield(L, -1, name) != LUA_TNIL;
        // Removes both the field value and the methods table, which keeps the Lua stack level on
        // every pass, including those that skip the name.
        lua_pop(L, 2);
        if (taken) continue;
        lua_pushcfunction(L, fn);
        platform::script::detail::StoreInTable(L, info->methodsRef, name);
    }
}

}  // namespace

void BindCRExtention(platform::script::ScriptEnv& env) {
    using X = CRExtention;
    using platform::engine::SceneObject;
    env.BindClass<X>("CRExtention")
        .StaticFunction("Destroy", [](SceneObject* o) { X::Destroy(o); })
        .StaticFunction("FindDirect", [](SceneObject* o, std::string path) { return X::FindDirect(o, path); })
        .StaticFunction("SetLayer", [](SceneObject* o, int layer, bool all) { X::SetLayer(o, layer, all); })
        .StaticFunction("DOLocalRotate", [](SceneObject* o, float x, float y, float z, float duration, X::Callback done,
                                            std::optional<int> ease, std::optional<int> mode, std::optional<int> loops,
                                            std::optional<int> loopType) {
            // Arguments the script leaves out become the default ease, rotation mode 0, one run
            // and loop type 0.
            return X::DOLocalRotate(o, x, y, z, duration, std::move(done),
                                    ease.value_or(static_cast<int>(platform::tween::DefaultEase)), mode.value_or(0),
                                    loops.value_or(1), loopType.value_or(0));
        });
    lua_State* L = env.state();
    // The class table is fetched through its global name, so this step has to follow BindClass.
    lua_getglobal(L, "CRExtention");
    lua_pushcfunction(L, &LuaIsNull);
    lua_setfield(L, -2, "is_nil");
    lua_pop(L, 1);
    AddObjectMethods(env);
}
