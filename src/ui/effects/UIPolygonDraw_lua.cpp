/*
 * Gives scripts the polygon's fields and one DrawPolygon that picks the C++ overload by the type
 * of its Lua argument.
 */
#include "ui/effects/UIPolygonDraw_lua.h"

#include "lua/LuaBindings.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "ui/effects/UIPolygonDraw.h"

namespace {
// DrawPolygon(sides) or DrawPolygon({distances...}).
void DrawPolygonFromScript(UIPolygonDraw* self, const platform::script::LuaRef& arg) {
    lua_State* L = arg.state();
    if (!L) throw UIPolygonDrawError("DrawPolygon: the Lua environment is closed");
    // The value goes on the stack to be inspected; Pop takes it off again on each return and on a
    // C++ exception.
    arg.Push(L);
    struct Pop {
        lua_State* L;
        ~Pop() { lua_pop(L, 1); }
    } pop{L};
    // A float such as 4.0 is no Lua integer, so it ends in the error below.
    if (lua_isinteger(L, -1)) return self->DrawPolygon(static_cast<int>(lua_tointeger(L, -1)));
    if (lua_istable(L, -1)) return self->DrawPolygon(platform::script::Stack<std::vector<float>>::Get(L, -1));
    throw UIPolygonDrawError("DrawPolygon: expects a whole number of sides or a list of distances");
}
}  // namespace

void BindUIPolygonDraw(platform::script::ScriptEnv& env) {
    KDV::Lua::BindTexture(env);
    platform::script::BindFields(env.BindClass<UIPolygonDraw>("UIPolygonDraw").Base<platform::engine::Component>())
        .Method("DrawPolygon", &DrawPolygonFromScript);
}
