/*
 * Binds the material, model colour and sprite effect components for scripts. The engine types
 * Material and BoxCollider come first, then each component's own binder, and last the components
 * are listed by name for lookup from scripts. A component needs both steps: the binder for its
 * members and the name entry for GetOrAddComponent.
 */
#include "world/PresentationEffectBindings_lua.h"

#include "platform/engine/Collider.h"
#include "platform/engine/Material.h"
#include "platform/script/ScriptEnv.h"
#include "ui/GameObjectExtention_lua.h"
#include "world/ChangeMaterial_DeadComponent.h"
#include "world/ChangeModelFresnelColorComponent.h"
#include "world/SpriteMaterialSwitch.h"
#include "world/SpriteRendererFilled.h"
#include "world/ChangeMaterial_BaseComponent_lua.h"
#include "world/ChangeMaterial_DeadComponent_lua.h"
#include "world/ChangeModelFresnelColorComponent_lua.h"
#include "world/SpriteMaterialSwitch_lua.h"
#include "world/SpriteRendererFilled_lua.h"

void BindPresentationEffects(platform::script::ScriptEnv& env) {
    using platform::engine::Material;
    // Bound only if the environment does not know the type yet, so a binding made earlier by
    // another set is kept instead of being defined twice. The collider below follows the same
    // rule.
    if (!env.FindClass(typeid(Material)))
        env.BindClass<Material>("Material").Property("name", [](Material* m) { return m->name; });
    if (!env.FindClass(typeid(platform::engine::BoxCollider)))
        env.BindClass<platform::engine::BoxCollider>("BoxCollider").Base<platform::engine::Component>();
    BindChangeMaterial_BaseComponent(env);
    BindChangeMaterial_DeadComponent(env);
    BindChangeModelFresnelColorComponent(env);
    BindSpriteMaterialSwitch(env);
    BindSpriteRendererFilled(env);
    // Scripts reach them through GetOrAddComponent by name.
    KDV::UI::AddScriptComponentType<ChangeMaterial_BaseComponent>("ChangeMaterial_BaseComponent");
    KDV::UI::AddScriptComponentType<ChangeMaterial_DeadComponent>("ChangeMaterial_DeadComponent");
    KDV::UI::AddScriptComponentType<ChangeModelFresnelColorComponent>("ChangeModelFresnelColorComponent");
    KDV::UI::AddScriptComponentType<SpriteMaterialSwitch>("SpriteMaterialSwitch");
    KDV::UI::AddScriptComponentType<SpriteRendererFilled>("SpriteRendererFilled");
}
