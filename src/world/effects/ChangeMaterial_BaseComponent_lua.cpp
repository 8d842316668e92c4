/*
 * Registers the timed material change with the script environment: the described field, the
 * read-only swap state and the operations. The subclass bindings name this class as their base.
 */
#include "world/effects/ChangeMaterial_BaseComponent_lua.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/LuaStack.h"
#include "platform/script/ScriptEnv.h"
#include "world/effects/ChangeMaterial_BaseComponent.h"

void BindChangeMaterial_BaseComponent(platform::script::ScriptEnv& env) {
    using C = ChangeMaterial_BaseComponent;
    using platform::engine::MaterialPtr;
    // SetProgress and ChangeMaterialComplete are virtual, so a call from a script on a subclass
    // object reaches the override. SetMaterial only stores the material; ChangeMaterial has to
    // follow for the meshes to show it.
    platform::script::BindFields(env.BindClass<C>("ChangeMaterial_BaseComponent").Base<platform::engine::Component>())
        .Property("IsChangeMaterial", &C::IsChangeMaterial)
        .Method("RefreshTargetMeshRenderers",
                [](C* c, platform::engine::SceneObject* target) { c->RefreshTargetMeshRenderers(target); })
        .Method("SetMaterial", [](C* c, MaterialPtr m) { c->SetMaterial(std::move(m)); })
        .Method("ChangeMaterial", &C::ChangeMaterial)
        .Method("ResetMaterial", &C::ResetMaterial)
        .Method("SetProgress", [](C* c, float value) { c->SetProgress(value); })
        .Method("ChangeMaterialComplete", [](C* c) { c->ChangeMaterialComplete(); });
}
