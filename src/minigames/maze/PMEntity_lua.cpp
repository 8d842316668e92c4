/*
 * Puts the maze entity, its motions, their pool and the two enumerations within reach of Lua.
 * Plain methods go through the class binder, but the two motion starters are raw Lua functions,
 * since each accepts either a vector table or three numbers and must look at the stack to tell
 * which. BindPMEntity binds the class first and then stores those two in its method table.
 */
#include "minigames/maze/PMEntity_lua.h"

#include "minigames/maze/PMBehaviorCache.h"
#include "minigames/maze/PMEntity.h"
#include "platform/script/LuaCall.h"
#include "platform/script/ScriptEnv.h"

namespace PM {

namespace {

using platform::engine::Vector3;
using platform::script::StackOf;
using Callback = Behavior::OnFinishCallback;

// Stack slot 1 is the receiver, so scripts call these with a colon and their own arguments start
// at slot 2.
Entity* Self(lua_State* L) {
    return static_cast<Entity*>(platform::script::detail::ToObject(L, 1, typeid(Entity), false));
}
// luaL_checknumber raises a Lua error for anything that is neither a number nor a string
// convertible to one.
float Number(lua_State* L, int index) { return static_cast<float>(luaL_checknumber(L, index)); }
Vector3 VectorAt(lua_State* L, int index) { return StackOf<Vector3>::Get(L, index); }

// Both forms share the name: a table second argument is the vector form.
int AddMoveBehavior(lua_State* L) {
    Entity* self = Self(L);
    const bool vectorForm = lua_istable(L, 2);
    // Slot of the speed. The vector form has the table at 2, speed 3, callback 4, local 5 and
    // moveParent 6; the number form has the coordinates at 2 to 4, speed 5, callback 6, local 7
    // and moveParent 8.
    const int next = vectorForm ? 3 : 5;
    const Vector3 dest = vectorForm ? VectorAt(L, 2) : Vector3(Number(L, 2), Number(L, 3), Number(L, 4));
    Callback callback = StackOf<Callback>::Get(L, next + 1);
    // lua_toboolean gives 0 for nil and for absent slots, so both flags are false when left out.
    self->AddMoveBehavior(dest, Number(L, next), std::move(callback), lua_toboolean(L, next + 2) != 0,
                          lua_toboolean(L, next + 3) != 0);
    return 0;
}

int AddTurnBehavior(lua_State* L) {
    Entity* self = Self(L);
    const bool vectorForm = lua_istable(L, 2);
    // Same slots as for a move as far as the callback; a turn takes no flags.
    const int next = vectorForm ? 3 : 5;
    const Vector3 dir = vectorForm ? VectorAt(L, 2) : Vector3(Number(L, 2), Number(L, 3), Number(L, 4));
    Callback callback = StackOf<Callback>::Get(L, next + 1);
    self->AddTurnBehavior(dir, Number(L, next), std::move(callback));
    return 0;
}

void AddRawMethod(platform::script::ScriptEnv& env, const char* name, int (*fn)(lua_State*)) {
    const platform::script::ClassInfo* info = env.FindClass(typeid(Entity));
    // While Entity is unbound nothing is stored and no error is raised, so this must run after its
    // BindClass.
    if (!info) return;
    platform::script::detail::PushClosure(env.state(), fn);
    platform::script::detail::StoreInTable(env.state(), info->methodsRef, name);
}

}  // namespace

void BindPMEntity(platform::script::ScriptEnv& env) {
    env.BindEnum<BehaviorType>("PM.BehaviorType", {{"Invalid", BehaviorType::Invalid},
                                                   {"Move", BehaviorType::Move},
                                                   {"Turn", BehaviorType::Turn},
                                                   {"NumType", BehaviorType::NumType}});
    env.BindEnum<BehaviorFinishState>("PM.BehaviorFinishState", {{"Cancel", BehaviorFinishState::Cancel},
                                                                 {"Success", BehaviorFinishState::Success},
                                                                 {"Clear", BehaviorFinishState::Clear}});
    env.BindClass<Behavior>("PM.Behavior")
        .Property("Type", &Behavior::Type)
        .Property("IsValid", &Behavior::IsValid, &Behavior::SetIsValid)
        .Property("Entity", [](Behavior* b) { return b->Entity(); });
    // The pool behind Instance is the one that entities draw from and return their motions to.
    env.BindClass<BehaviorCache>("PM.BehaviorCache")
        .StaticFunction("Instance", [] { return &BehaviorCache::Instance(); })
        .Method("GetBehavior", &BehaviorCache::GetBehavior)
        .Method("CacheBehavior", [](BehaviorCache* c, std::shared_ptr<Behavior> beh) { c->CacheBehavior(beh); })
        .Method("Clear", &BehaviorCache::Clear);
    env.BindClass<Entity>("PM.Entity")
        .Base<platform::engine::Component>()
        .StaticProperty(
            "Pause", [] { return Entity::Pause; }, [](bool paused) { Entity::Pause = paused; })
        .Method("AddBehavior", [](Entity* e, std::shared_ptr<Behavior> beh) { e->AddBehavior(beh); })
        .Method("SetMoveSpeed", &Entity::SetMoveSpeed)
        .Method("RemoveBehavior", &Entity::RemoveBehavior)
        .Method("ClearAllBehavior", &Entity::ClearAllBehavior)
        .Method("GetBehavior", &Entity::GetBehavior)
        .Method("Tick", &Entity::Tick)
        .Method("PlayAnimation", &Entity::PlayAnimation)
        .Method("CrossFadeAnimation", &Entity::CrossFadeAnimation)
        .Method("GetAnimationClipLength", &Entity::GetAnimationClipLength)
        .Method("OpenGlowEffect", &Entity::OpenGlowEffect)
        .Method("SetGlowEffectColor", &Entity::SetGlowEffectColor)
        .Method("CloseGlowEffect", &Entity::CloseGlowEffect);
    AddRawMethod(env, "AddMoveBehavior", AddMoveBehavior);
    AddRawMethod(env, "AddTurnBehavior", AddTurnBehavior);
}

}  // namespace PM
