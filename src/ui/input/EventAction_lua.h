#pragma once
#include "core/events/Delegate_lua.h"
#include "platform/script/LuaCall.h"
#include "platform/script/LuaStack.h"
#include "ui/input/EventAction.h"

// Scripts assign a Lua function (or nil) to an action and read it back as a callable.
namespace platform::script {

template <class... Args>
struct Stack<KDV::UI::EventAction<Args...>> {
    static KDV::UI::EventAction<Args...> Get(lua_State* L, int i) {
        return KDV::UI::EventAction<Args...>(Stack<Delegate<Args...>>::Get(L, i));
    }
    static void Push(lua_State* L, const KDV::UI::EventAction<Args...>& action) {
        if (!action) {
            lua_pushnil(L);
            return;
        }
        detail::PushClosure(L, [action](lua_State* S) {
            std::function<void(Args...)> call = [&action](Args... a) { action(a...); };
            return Invoke(S, 1, call);
        });
    }
};

}  // namespace platform::script
