/*
 * Publishes the CRExtention helpers to scripts as a class of static functions, then adds is_nil to
 * that class by hand. Small lambdas adapt the script arguments, filling in those that may be left
 * out.
 */
#include "core/Delegate_lua.h"
#include "minigames/CRExtention.h"
#include "minigames/RunnerBindings_lua.h"
#include "platform/script/ClassInfo.h"
#include "platform/script/ScriptEnv.h"

namespace {
// True for nil and for a host object that is gone (a destroyed object, transform or component).
int IsNil(lua_State* L) {
    if (lua_isnoneornil(L, 1)) {
        lua_pushboolean(L, 1);
        return 1;
    }
    // A value that is no host object has no box and so answers false; only a box whose object is
    // gone counts as nil.
    auto* box = platform::script::detail::ToBox(L, 1);
    lua_pushboolean(L, box && !box->Alive());
    return 1;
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
            // Omitted trailing arguments fall back to the default ease, mode 0, one loop and loop
            // type 0.
            return X::DOLocalRotate(o, x, y, z, duration, std::move(done),
                                    ease.value_or(static_cast<int>(platform::tween::DefaultEase)), mode.value_or(0),
                                    loops.value_or(1), loopType.value_or(0));
        });
    lua_State* L = env.state();
    // Needs the class bound above, since its global table is what receives the function. After the
    // push that table lies at -2, and the pop leaves the stack balanced.
    lua_getglobal(L, "CRExtention");
    lua_pushcfunction(L, &IsNil);
    lua_setfield(L, -2, "is_nil");
    lua_pop(L, 1);
}
