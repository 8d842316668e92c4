/*
 * Exposes the camera rig, its limit enum and the map collider to Lua. BindMapCamera first
 * registers the enum and LayerData, then chains the rig's described fields, properties and methods
 * onto one class entry. The two bounds getters return through reference parameters, so they are
 * added last as hand-written closures, stored in the table of the class just registered.
 */
#include "world/map/MapCamera_lua.h"

#include "core/LayerData.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/BoundsStack.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "world/map/MapCamera.h"

namespace Game {

namespace {

using BoundsGetter = void (MapCamera::*)(float&, float&, float&, float&) const;

// A host method with four out values, as a Lua method with four results.
template <BoundsGetter Getter>
int FourBounds(lua_State* L) {
    // The getter is a template argument, so each instantiation is a plain Lua C function that
    // needs no upvalue to know which method to call. Argument 1 is the receiver, as Lua's colon
    // call passes it.
    auto* self = static_cast<MapCamera*>(platform::script::detail::ToObject(L, 1, typeid(MapCamera), false));
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    (self->*Getter)(minX, maxX, minY, maxY);
    // Lua takes results in push order, with the last one on top of the stack.
    for (float v : {minX, maxX, minY, maxY}) lua_pushnumber(L, v);
    // Must equal the number of values pushed above, or the script gets too few results or stray
    // stack slots.
    return 4;
}

}  // namespace

void BindMapCamera(platform::script::ScriptEnv& env) {
    using T = MapCamera;
    using Vector2 = platform::engine::Vector2;
    env.BindEnum<CameraAreaMoveLimitType>("Game.CameraAreaMoveLimitType",
                                          {{"LimitCenter", CameraAreaMoveLimitType::LimitCenter},
                                           {"LimitOverall", CameraAreaMoveLimitType::LimitOverall}});
    env.BindClass<LayerData>("LayerData").StaticProperty("MapCollider", [] { return LayerData::MapCollider(); });
    // BindFields returns the class entry, so the calls below extend the same class. The lambdas
    // adapt signatures: SetMoveLimit, for one, takes its box by value and passes it on by
    // reference.
    platform::script::BindFields(env.BindClass<T>("Game.MapCamera").Base<platform::engine::Component>())
        .StaticProperty("Instance", [] { return T::Instance(); })
        .Property("camera", [](T* t) { return t->camera(); })
        .Property("IsStabled", &T::IsStabled)
        .Property("EnableMove", &T::EnableMove, &T::SetEnableMove)
        .Method("SetTileSize", &T::SetTileSize)
        .Method("WaitStableState", [](T* t, T::Callback cb) { t->WaitStableState(std::move(cb)); })
        .Method("SetCameraActive", &T::SetCameraActive)
        .Method("SetOperationEnable", &T::SetOperationEnable)
        .Method("SetArea", &T::SetArea)
        .Method("InitAreaBounds", &T::InitAreaBounds)
        .Method("BindMenuGameObject", &T::BindMenuGameObject)
        .Method("UnBindMenuGameObject", &T::UnBindMenuGameObject)
        .Method("ForceMoveEnd", &T::ForceMoveEnd)
        .Method("SetMoveLimit",
                [](T* t, platform::engine::Bounds b, CameraAreaMoveLimitType type) { t->SetMoveLimit(b, type); })
        .Method("SetMovePosition",
                [](T* t, Vector2 p, bool lerp, bool trigger) { t->SetMovePosition(p, lerp, trigger); })
        .Method("AddMovePosition", [](T* t, Vector2 d, bool lerp) { t->AddMovePosition(d, lerp); })
        .Method("SetZoomLimit", &T::SetZoomLimit)
        .Method("SetZoomSize", &T::SetZoomSize)
        .Method("GetZoomSize", &T::GetZoomSize);
    // Looks the class up by C++ type, which works because the chain above has registered it; this
    // block has to stay after that chain.
    const platform::script::ClassInfo* info = env.FindClass(typeid(T));
    lua_State* L = env.state();
    platform::script::detail::PushClosure(L, &FourBounds<&T::GetAreaBounds>);
    platform::script::detail::StoreInTable(L, info->methodsRef, "GetAreaBounds");
    platform::script::detail::PushClosure(L, &FourBounds<&T::GetScreenBounds>);
    platform::script::detail::StoreInTable(L, info->methodsRef, "GetScreenBounds");
}

}  // namespace Game
