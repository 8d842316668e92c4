/*
 * Binds the fly-to icons and their data record for scripts. Script callbacks pass through
 * ScriptAction before they reach the manager. The two C++ Fly overloads share one script name, so
 * FlyFromScript takes the later arguments as untyped references and picks the overload at run
 * time.
 */
#include <lua.hpp>

#include "platform/script/LuaError.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/Canvas.h"
#include "ui/overlays/FlyItemManager.h"
#include "ui/overlays/OverlayBindings_lua.h"

namespace KDV::UI {

using platform::engine::Vector2;
using platform::script::LuaRef;

namespace {
// Reads one reference as a T through the top of the Lua stack. The value is popped on success and
// on failure alike, so the stack keeps its height even when the conversion throws.
template <class T>
T ValueOf(const LuaRef& ref, const char* what) {
    lua_State* L = ref.state();
    // A reference without a state stands for an argument that was not given; `what` names it in
    // the error.
    if (!L) throw platform::script::BindError(std::string("FlyItemManager.Fly: missing ") + what);
    ref.Push(L);
    try {
        T value = platform::script::Stack<T>::Get(L, -1);
        lua_pop(L, 1);
        return value;
    } catch (...) {
        lua_pop(L, 1);
        throw;
    }
}

// Fly(start, end, itemID, itemCount, num, callback) with a text item id;
// Fly(start, end, itemIconID, num, callback) with a numeric icon id.
void FlyFromScript(FlyItemManager* m, Vector2 start, Vector2 end, LuaRef third, LuaRef fourth, LuaRef fifth,
                   LuaRef sixth) {
    // The actual Lua type decides, without conversion: "12" is an item id, while 12 is an icon id.
    if (third.Type() == LUA_TSTRING) {
        m->Fly(start, end, ValueOf<std::string>(third, "itemID"), ValueOf<int>(fourth, "itemCount"),
               ValueOf<int>(fifth, "num"), ScriptAction(sixth));
    } else {
        // This form is one argument shorter, so the callback sits in fifth place and the sixth is
        // ignored.
        m->Fly(start, end, ValueOf<int>(third, "itemIconID"), ValueOf<int>(fourth, "num"), ScriptAction(fifth));
    }
}
}  // namespace

void BindFlyItemManager(platform::script::ScriptEnv& env) {
    env.BindClass<FlyItemData>("FlyItemData")
        .Field("itemIconID", &FlyItemData::itemIconID)
        .Field("itemID", &FlyItemData::itemID)
        .Field("itemCount", &FlyItemData::itemCount);
    env.BindClass<FlyItemManager>("FlyItemManager")
        .Base<platform::engine::Component>()
        .StaticFunction("Instance", [] { return FlyItemManager::Instance(); })
        .Field("canvas", &FlyItemManager::canvas)
        .Method("Init", &FlyItemManager::Init)
        .Method("Fly", &FlyFromScript)
        .Method(
            "FlySoldier",
            [](FlyItemManager* m, Vector2 start, Vector2 end, std::string soldierID, int soldierCount, int num,
               LuaRef callback) { m->FlySoldier(start, end, soldierID, soldierCount, num, ScriptAction(callback)); })
        .Method("GetData", &FlyItemManager::GetData);
}

}  // namespace KDV::UI
