/*
 * Exposes the object helpers to Lua. Most methods are small lambdas whose parameter types tell the
 * binder how to convert arguments, while methods with several argument forms or several results
 * read the Lua stack themselves and are added once the class exists. Components asked for by name
 * go through a process-wide table, which maps the name to a way of finding or adding the component
 * and a way of pushing it to Lua. The built-in names enter that table on the first request, and
 * other libraries can add theirs through `AddScriptComponentType`.
 */
#include "ui/objects/GameObjectExtention_lua.h"

#include <map>
#include <mutex>

#include "core/AutoDestroy.h"
#include "core/events/AnimatorEvent.h"
#include "core/events/Delegate_lua.h"
#include "core/events/GameEventTrigger.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/VideoPlayer.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SortingGroup.h"
#include "platform/script/ScriptEnv.h"
#include "ui/effects/CameraShakeComponent.h"

namespace KDV::UI {

namespace {

using platform::engine::Component;
using platform::engine::SceneObject;
using platform::engine::Transform;
using platform::engine::Vector3;
using GOE = GameObjectExtention;

// Both halves must describe the same class: `type` produces a `Component*`, and the pusher casts
// it back to the concrete type without a check. The one-argument template
// `AddScriptComponentType<T>` builds both from one `T` and so keeps them matched.
struct ScriptComponentEntry {
    GameObjectExtention::ComponentType type;
    ScriptComponentPusher push;
};

// Every access to `entries` is made with `mutex` held. The table belongs to the process and not to
// a script environment, so all environments see the same names.
struct ScriptComponentTable {
    std::mutex mutex;
    std::map<std::string, ScriptComponentEntry> entries;
};

// The table is a function-local static, so it is built on first use. A library may therefore
// register types during its own static initialisation, whatever the order in which source files
// are initialised.
ScriptComponentTable& ScriptComponents() {
    static ScriptComponentTable table;
    return table;
}

// Runs its list once per process. Call it without holding the table's mutex, because each
// registration locks that mutex and `std::mutex` cannot be locked twice by one thread. Since
// registration overwrites, an entry added under one of these names before the first lookup is
// replaced here, while one added afterwards stays.
void AddKnownComponentTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The string is what scripts must write, with exact case. Nothing derives it from the
        // class, so renaming a class leaves scripts working as long as the string is kept.
        AddScriptComponentType<::AutoDestroy>("AutoDestroy");
        AddScriptComponentType<CameraShakeComponent>("CameraShakeComponent");
        AddScriptComponentType<GameEventTrigger>("GameEventTrigger");
        AddScriptComponentType<AnimatorEvent>("AnimatorEvent");
        AddScriptComponentType<platform::engine::BoxCollider>("BoxCollider");
        AddScriptComponentType<platform::engine::SortingGroup>("SortingGroup");
        AddScriptComponentType<platform::engine::Renderer>("Renderer");
        AddScriptComponentType<platform::engine::Animation>("Animation");
        AddScriptComponentType<platform::engine::Animator>("Animator");
        AddScriptComponentType<platform::engine::VideoPlayer>("VideoPlayer");
        AddScriptComponentType<platform::engine::Camera>("Camera");
    });
}

// A call such as `obj:SetPosition(...)` puts the receiver at stack index 1, so the method's own
// arguments start at index 2. The requested type id and the cast must name the same class.
SceneObject* Self(lua_State* L) {
    return static_cast<SceneObject*>(platform::script::detail::ToObject(L, 1, typeid(SceneObject), false));
}

// A value that is not a number, and not a string convertible to one, raises a Lua error and does
// not return. Lua's number is narrowed to float, so large whole numbers can lose precision:
// 16777217 becomes 16777216.
float Number(lua_State* L, int index) { return static_cast<float>(luaL_checknumber(L, index)); }

Vector3 VectorAt(lua_State* L, int index) { return platform::script::Stack<Vector3>::Get(L, index); }

// A method whose forms differ by their arguments: it reads the Lua stack itself.
void RawMethod(platform::script::ScriptEnv& env, std::type_index type, const char* name,
               std::function<int(lua_State*)> fn) {
    // The class must already be bound. If it is not, the method is silently left out and a script
    // only notices when it finds nil under that name.
    const platform::script::ClassInfo* info = env.FindClass(type);
    if (!info) return;
    // The closure goes onto the Lua stack first, and the next call then stores it under `name` in
    // the class's method table. Nothing may be pushed between the two.
    platform::script::detail::PushClosure(env.state(), std::move(fn));
    platform::script::detail::StoreInTable(env.state(), info->methodsRef, name);
}

// Adds the methods that one typed lambda cannot express: two choose a form by argument type, one
// returns two values, and one returns a component whose type depends on a string.
void BindOverloads(platform::script::ScriptEnv& env) {
    const std::type_index go = typeid(SceneObject);
    RawMethod(env, go, "SetPosition", [](lua_State* L) {
        // A table at index 2 selects the vector form. For `obj:SetPosition(1, 2, 3)` index 2 holds
        // 1, so the numbers at indexes 2, 3 and 4 become x, y and z. A nil there also takes the
        // number branch and raises an argument error.
        if (lua_istable(L, 2)) GOE::SetPosition(Self(L), VectorAt(L, 2));
        else GOE::SetPosition(Self(L), Number(L, 2), Number(L, 3), Number(L, 4));
        return 0;
    });
    // The two-table test must come before the one-table test. In the other order a call with begin
    // and end would match on its first table, and the end point would be ignored.
    RawMethod(env, go, "SetForward", [](lua_State* L) {
        if (lua_istable(L, 2) && lua_istable(L, 3)) GOE::SetForward(Self(L), VectorAt(L, 2), VectorAt(L, 3));
        else if (lua_istable(L, 2)) GOE::SetForward(Self(L), VectorAt(L, 2));
        else GOE::SetForward(Self(L), Number(L, 2), Number(L, 3), Number(L, 4));
        return 0;
    });
    RawMethod(env, go, "GetAnchorPosition", [](lua_State* L) {
        // The C++ out-parameters become two Lua results, so a script writes `local x, y =
        // obj:GetAnchorPosition()`. An object without an interface rectangle gives -1, -1, and not
        // these starting zeros.
        float x = 0, y = 0;
        GOE::GetAnchorPosition(Self(L), x, y);
        // Results are returned in the order they are pushed, so x must go first. The returned
        // count has to match the number of pushes.
        lua_pushnumber(L, x);
        lua_pushnumber(L, y);
        return 2;
    });
    // Turns a name into a component in three steps: copy the entry out of the table, find or add
    // the component, then push it as its concrete type. An unknown name is a script error, while a
    // component that could not be obtained comes back as nil.
    RawMethod(env, go, "GetOrAddComponent", [](lua_State* L) {
        SceneObject* self = Self(L);
        const std::string name = luaL_checkstring(L, 2);
        // Has to come before the lookup, or the built-in names would be unknown on the first call,
        // and before the lock below, which it takes itself.
        AddKnownComponentTypes();
        ScriptComponentEntry entry;
        {
            auto& table = ScriptComponents();
            // The lock covers the lookup only. Adding a component can run other code, and if that
            // code registered a type while the mutex was held here, the thread would block on
            // itself.
            std::lock_guard lock(table.mutex);
            auto it = table.entries.find(name);
            if (it == table.entries.end())
                return luaL_error(L, "GetOrAddComponent: unknown component type '%s'", name.c_str());
            // Copied, not referenced, because another registration may replace the entry as soon
            // as the lock is released.
            entry = it->second;
        }
        Component* c = GOE::GetOrAddComponent(self, entry.type);
        // The pusher decides which class the script sees. Pushing the plain `Component*` would
        // lose the methods of the concrete type.
        if (c) entry.push(L, c);
        else lua_pushnil(L);
        return 1;
    });
}

}  // namespace

// Registering a name again replaces the earlier entry, so the last registration wins. Lookups
// already under way keep the copy they took.
void AddScriptComponentType(const std::string& name, GameObjectExtention::ComponentType type,
                            ScriptComponentPusher pusher) {
    auto& table = ScriptComponents();
    std::lock_guard lock(table.mutex);
    table.entries[name] = {std::move(type), std::move(pusher)};
}

// Binds the tween handle, the transform and the game object, then adds the overloaded methods. To
// expose a new helper, add a lambda here if its arguments are fixed, or a branch in
// `BindOverloads` if they vary.
void BindGameObjectExtention(platform::script::ScriptEnv& env) {
    using platform::tween::Tween;
    // `Kill` without an argument counts as false, so the tween is stopped without being completed.
    // Scripts pass true to ask for completion as well.
    env.BindClass<Tween>("Tween")
        .Method("Kill", [](Tween* t, std::optional<bool> complete) { t->Kill(complete.value_or(false)); })
        .Method("Complete", [](Tween* t) { t->Complete(); })
        .Method("IsActive", [](Tween* t) { return t->IsActive(); })
        .Method("IsComplete", [](Tween* t) { return t->IsComplete(); });
    // Naming `Component` as the base lets the binder relate the two classes. Only the helpers that
    // take a transform are bound here.
    env.BindClass<Transform>("Transform")
        .Base<Component>()
        .Method("SetActiveEx", [](Transform* t, bool active) { GOE::SetActiveEx(t, active); })
        .Method("GetLossyScale", [](Transform* t) { return GOE::GetLossyScale(t); });

    using Opt = std::optional<std::string>;
    using Cb = GOE::Callback;
    using platform::tween::Ease;
    // Scripts pass an ease as its enum number, and a missing one becomes `DefaultEase`. The number
    // is cast without a range check, so it must be a value of the enum. The tween lambdas capture
    // this helper by copy because they are still called long after this function has returned.
    auto ease = [](std::optional<int> e) {
        return static_cast<Ease>(e.value_or(static_cast<int>(platform::tween::DefaultEase)));
    };
    // These lambdas forward every argument, so the default arguments in the C++ header do not take
    // effect for scripts. Where an argument may be left out, the lambda takes an optional and
    // supplies the fallback itself. Strings and vectors are taken by value, so they last for the
    // whole call.
    env.BindClass<SceneObject>("GameObject")
        .Method("SetActiveEx", [](SceneObject* o, bool active) { GOE::SetActiveEx(o, active); })
        .Method("SetUIParent", [](SceneObject* o, bool stays) { GOE::SetUIParent(o, stays); })
        .Method("SetParent", [](SceneObject* o, SceneObject* parent, bool stays) { GOE::SetParent(o, parent, stays); })
        .Method("GetParent", [](SceneObject* o) { return GOE::GetParent(o); })
        .Method("AddChild",
                [](SceneObject* o, SceneObject* child, bool stays) { return GOE::AddChild(o, child, stays); })
        .Method("FindChild", [](SceneObject* o, std::string path) { return GOE::FindChild(o, path); })
        .Method("FindChildByName", [](SceneObject* o, std::string name) { return GOE::FindChildByName(o, name); })
        .Method("SetAllChildActive",
                [](SceneObject* o, bool active, bool isChilds) { GOE::SetAllChildActive(o, active, isChilds); })
        .Method("DestroyAllChild", [](SceneObject* o) { GOE::DestroyAllChild(o); })
        .Method("ResetTransform", [](SceneObject* o) { GOE::ResetTransform(o); })
        .Method("SetLocalPosition",
                [](SceneObject* o, float x, float y, float z) { GOE::SetLocalPosition(o, x, y, z); })
        .Method("SetLocalEulerAngles",
                [](SceneObject* o, float x, float y, float z) { GOE::SetLocalEulerAngles(o, x, y, z); })
        .Method("SetLocalScale", [](SceneObject* o, float x, float y, float z) { GOE::SetLocalScale(o, x, y, z); })
        .Method("SetEulerAngles", [](SceneObject* o, float x, float y, float z) { GOE::SetEulerAngles(o, x, y, z); })
        .Method("GetLocalPosition", [](SceneObject* o) { return GOE::GetLocalPosition(o); })
        .Method("GetLocalEulerAngles", [](SceneObject* o) { return GOE::GetLocalEulerAngles(o); })
        .Method("GetLocalScale", [](SceneObject* o) { return GOE::GetLocalScale(o); })
        .Method("GetPosition", [](SceneObject* o) { return GOE::GetPosition(o); })
        .Method("GetEulerAngles", [](SceneObject* o) { return GOE::GetEulerAngles(o); })
        .Method("AddLocalPosition",
                [](SceneObject* o, float x, float y, float z) { GOE::AddLocalPosition(o, x, y, z); })
        .Method("AddPosition", [](SceneObject* o, float x, float y, float z) { GOE::AddPosition(o, x, y, z); })
        .Method("SetPositionWithGameObject",
                [](SceneObject* o, SceneObject* t) { GOE::SetPositionWithGameObject(o, t); })
        .Method("PasteTransformValues", [](SceneObject* o, SceneObject* t) { GOE::PasteTransformValues(o, t); })
        .Method("Rotate", [](SceneObject* o, float x, float y, float z) { GOE::Rotate(o, x, y, z); })
        .Method("SetAnchorPosition", [](SceneObject* o, float x, float y) { GOE::SetAnchorPosition(o, x, y); })
        .Method("SimpleBezier", [](SceneObject* o, Vector3 p0, Vector3 p1, Vector3 p2, float t, bool isWorld,
                                   bool isAngle) { GOE::SimpleBezier(o, p0, p1, p2, t, isWorld, isAngle); })
        .Method("AddSortingGroupComponent", [](SceneObject* o, int order) { GOE::AddSortingGroupComponent(o, order); })
        .Method("SetRendererOrder",
                [](SceneObject* o, int layer, int order) { GOE::SetRendererOrder(o, layer, order); })
        .Method("AddBoxCollider", [](SceneObject* o, float sx, float sy, float sz, float cx, float cy,
                                     float cz) { return GOE::AddBoxCollider(o, sx, sy, sz, cx, cy, cz); })
        .Method("AutoDestroy", [](SceneObject* o, int time) { GOE::AutoDestroy(o, time); })
        .Method("DoShake",
                [](SceneObject* o, float time, float range, int vibrato) { GOE::DoShake(o, time, range, vibrato); })
        .Method("PlayAnimation",
                [](SceneObject* o, Opt clip, float speed, float time) { GOE::PlayAnimation(o, clip, speed, time); })
        .Method("PlayAnimationForward", [](SceneObject* o, Opt clip, Cb cb) { GOE::PlayAnimationForward(o, clip, cb); })
        .Method("PlayAnimationReverse", [](SceneObject* o, Opt clip, Cb cb) { GOE::PlayAnimationReverse(o, clip, cb); })
        .Method("EndAnimation", [](SceneObject* o, Opt clip) { GOE::EndAnimation(o, clip); })
        .Method("PauseAnimation", [](SceneObject* o, Opt clip, Cb cb) { GOE::PauseAnimation(o, clip, cb); })
        .Method("ContinuePlayAnimation",
                [](SceneObject* o, Opt clip, Cb cb) { GOE::ContinuePlayAnimation(o, clip, cb); })
        .Method("ChangeAnimatorUpdateMode", [](SceneObject* o, int mode) { GOE::ChangeAnimatorUpdateMode(o, mode); })
        .Method("GetAnimatorTimeWithClipName",
                [](SceneObject* o, std::string clip) { return GOE::GetAnimatorTimeWithClipName(o, clip); })
        .Method("PlayVideo", [](SceneObject* o, Cb start, Cb end,
                                GOE::ErrorCallback error) { GOE::PlayVideo(o, start, end, error); })
        .Method("DOMove", [ease](SceneObject* o, float x, float y, float z, float d, Cb cb,
                                 std::optional<int> e) { return GOE::DOMove(o, x, y, z, d, cb, ease(e)); })
        .Method("DOLocalMove", [ease](SceneObject* o, float x, float y, float z, float d, Cb cb,
                                      std::optional<int> e) { return GOE::DOLocalMove(o, x, y, z, d, cb, ease(e)); })
        .Method("DOLocalRotate",
                [ease](SceneObject* o, float x, float y, float z, float d, Cb cb, std::optional<int> e,
                       std::optional<int> mode) {
                    // A missing mode becomes enum value 0. Reordering `RotateMode` would change
                    // what scripts get, even though the named default in the header would still
                    // read the same.
                    return GOE::DOLocalRotate(o, x, y, z, d, cb, ease(e),
                                              static_cast<platform::tween::RotateMode>(mode.value_or(0)));
                })
        .Method("DOAnchorMove", [ease](SceneObject* o, float x, float y, float z, float d, Cb cb,
                                       std::optional<int> e) { return GOE::DOAnchorMove(o, x, y, z, d, cb, ease(e)); })
        .Method("DOScale", [ease](SceneObject* o, float x, float y, float z, float d, Cb cb,
                                  std::optional<int> e) { return GOE::DOScale(o, x, y, z, d, cb, ease(e)); })
        .Method("DOAnchorPos", [ease](SceneObject* o, float x, float y, float d, Cb cb,
                                      std::optional<int> e) { return GOE::DOAnchorPos(o, x, y, d, cb, ease(e)); })
        .Method("DOOrthoSize", [ease](SceneObject* o, float size, float d, Cb cb,
                                      std::optional<int> e) { return GOE::DOOrthoSize(o, size, d, cb, ease(e)); })
        .Method("DOPath",
                [ease](SceneObject* o, std::vector<Vector3> path, float d, Cb cb, std::optional<int> e,
                       std::optional<int> type, std::optional<int> mode) {
                    // The fallbacks differ: 0 for the path type, but 1 for the path mode. Both are
                    // raw enum numbers, so they must be checked again if either enum is
                    // renumbered.
                    return GOE::DOPath(o, path, d, cb, ease(e),
                                       static_cast<platform::tween::PathType>(type.value_or(0)),
                                       static_cast<platform::tween::PathMode>(mode.value_or(1)));
                })
        .Method("DOFieldOfView",
                [](SceneObject* o, float end, float d, Cb cb) { return GOE::DOFieldOfView(o, end, d, cb); });
    // Must follow the `GameObject` binding above, because `RawMethod` skips a class it cannot
    // find.
    BindOverloads(env);
}

}  // namespace KDV::UI
