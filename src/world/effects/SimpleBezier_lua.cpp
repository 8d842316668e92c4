/*
 * Makes SimpleBezier usable from Lua. Play is bound the usual way, while PlaySimpleBezier is a raw
 * Lua function that picks its form from the type of the second argument and then calls the
 * matching C++ overload.
 */
#include "world/effects/SimpleBezier_lua.h"

#include "platform/script/LuaCall.h"
#include "platform/script/ScriptEnv.h"
#include "world/effects/SimpleBezier.h"

namespace Game {

namespace {

using platform::engine::Vector3;
using Callback = std::function<void()>;

// A string that reads as a number is accepted too; other values raise a Lua error.
float Number(lua_State* L, int index) { return static_cast<float>(luaL_checknumber(L, index)); }
Vector3 VectorAt(lua_State* L, int index) { return platform::script::Stack<Vector3>::Get(L, index); }

// Both forms share the name, so the method reads the stack itself: a table second argument
// is the vector form.
int PlaySimpleBezier(lua_State* L) {
    auto* self = static_cast<SimpleBezier*>(platform::script::detail::ToObject(L, 1, typeid(SimpleBezier), false));
    if (lua_istable(L, 2)) {
        // The object, three vectors, the time and two flags take places 1 to 7. A missing flag
        // reads as false.
        Callback callback = platform::script::StackOf<Callback>::Get(L, 8);
        self->PlaySimpleBezier(VectorAt(L, 2), VectorAt(L, 3), VectorAt(L, 4), Number(L, 5), lua_toboolean(L, 6) != 0,
                               lua_toboolean(L, 7) != 0, std::move(callback));
    } else {
        // Nine coordinates instead of three vectors move the callback six places on, from 8 to 14.
        Callback callback = platform::script::StackOf<Callback>::Get(L, 14);
        self->PlaySimpleBezier(Number(L, 2), Number(L, 3), Number(L, 4), Number(L, 5), Number(L, 6), Number(L, 7),
                               Number(L, 8), Number(L, 9), Number(L, 10), Number(L, 11), lua_toboolean(L, 12) != 0,
                               lua_toboolean(L, 13) != 0, std::move(callback));
    }
    return 0;
}

}  // namespace

void BindSimpleBezier(platform::script::ScriptEnv& env) {
    env.BindClass<SimpleBezier>("SimpleBezier").Base<platform::engine::Component>().Method("Play", &SimpleBezier::Play);
    const platform::script::ClassInfo* info = env.FindClass(typeid(SimpleBezier));
    if (!info) return;
    // Stored straight in the method table, since one name has to serve two argument lists.
    platform::script::detail::PushClosure(env.state(), PlaySimpleBezier);
    platform::script::detail::StoreInTable(env.state(), info->methodsRef, "PlaySimpleBezier");
}

}  // namespace Game
