#pragma once
#include <memory>

#include "platform/script/LuaStack.h"
#include "platform/uikit/PointerEventData.h"

namespace platform::script {
class ScriptEnv;

// A script gets its own copy of an event: the event system reuses one record for every
// press, and a script may keep what it was handed beyond the call.
template <>
struct Stack<platform::uikit::PointerEventData*> {
    static void Push(lua_State* L, platform::uikit::PointerEventData* e) {
        if (!e) {
            lua_pushnil(L);
            return;
        }
        Stack<std::shared_ptr<platform::uikit::PointerEventData>>::Push(
            L, std::make_shared<platform::uikit::PointerEventData>(*e));
    }
    static platform::uikit::PointerEventData* Get(lua_State* L, int i) {
        return static_cast<platform::uikit::PointerEventData*>(
            detail::ToObject(L, i, typeid(platform::uikit::PointerEventData), true));
    }
};

template <>
struct Stack<platform::uikit::BaseEventData*> {
    static void Push(lua_State* L, platform::uikit::BaseEventData* e) {
        if (!e) {
            lua_pushnil(L);
            return;
        }
        Stack<std::shared_ptr<platform::uikit::BaseEventData>>::Push(
            L, std::make_shared<platform::uikit::BaseEventData>(*e));
    }
    static platform::uikit::BaseEventData* Get(lua_State* L, int i) {
        return static_cast<platform::uikit::BaseEventData*>(
            detail::ToObject(L, i, typeid(platform::uikit::BaseEventData), true));
    }
};

}  // namespace platform::script

namespace KDV::UI {
// The event a script handed to a handler; nil is an error raised to the script.
template <class E>
E& EventArgument(E* e) {
    if (!e) throw platform::script::BindError("event data expected, got nil");
    return *e;
}

// The pointer event as the scripts read it: positions, movement, press and drag state.
void BindPointerEventData(platform::script::ScriptEnv& env);
}  // namespace KDV::UI
